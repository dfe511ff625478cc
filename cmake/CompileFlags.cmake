# Flags for every unit of the build, the framework's modules included.

# Debug information is kept to line tables and functions (-g1): enough for every stack a test
# prints and every sanitizer report, at a third less compile time than full information.
add_compile_options($<$<CONFIG:RelWithDebInfo,Debug>:-g1>)

# Every function and object in a section of its own, so that the application's link can drop
# those it never reaches (cmake/Application.cmake): the framework's modules are each one large
# unit, which a static link would otherwise take whole.
add_compile_options(-ffunction-sections -fdata-sections)

if(SVTN_SANITIZE)
    # Optimised lightly, whatever the build type, so that the suite stays quick under the
    # sanitizers; a Debug build keeps the framework's assertions and leak detectors on.
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined -O1)
    add_link_options(-fsanitize=address,undefined)
endif()
if(SVTN_TSAN)
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
endif()
