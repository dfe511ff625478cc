find_package(JUCE CONFIG REQUIRED)

# The framework's modules, compiled once for everything that uses them (the application, the
# tests, the tools and the artwork generator). The modules a program without a window needs form
# a library of their own; static linking takes from either only the modules a program reaches.
# Every unit sees the same framework settings, so that the modules' headers read alike everywhere.
set(SVTN_JUCE_HEADLESS_MODULES juce_core juce_events juce_data_structures)
set(SVTN_JUCE_GUI_MODULES juce_gui_basics juce_graphics juce_gui_extra juce_audio_devices juce_audio_basics)

add_library(sorvatone_juce_settings INTERFACE)
foreach(module ${SVTN_JUCE_HEADLESS_MODULES} ${SVTN_JUCE_GUI_MODULES})
    target_include_directories(sorvatone_juce_settings SYSTEM INTERFACE
        $<TARGET_PROPERTY:juce::${module},INTERFACE_INCLUDE_DIRECTORIES>)
    target_compile_definitions(sorvatone_juce_settings INTERFACE
        $<TARGET_PROPERTY:juce::${module},INTERFACE_COMPILE_DEFINITIONS>)
endforeach()
target_compile_definitions(sorvatone_juce_settings INTERFACE
    JUCE_MODAL_LOOPS_PERMITTED=1
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_STANDALONE_APPLICATION=1
    JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_USE_XRANDR=1
    JUCE_DISABLE_JUCE_VERSION_PRINTING=1
    JUCE_APPLICATION_NAME_STRING="sorvatone Patch Archive"
    JUCE_APPLICATION_VERSION_STRING="${PROJECT_VERSION}")
# In a Debug build the framework's failed assertions go through its logger, where the tests see them.
target_compile_definitions(sorvatone_juce_settings INTERFACE $<$<CONFIG:Debug>:JUCE_LOG_ASSERTIONS=1>)
target_compile_features(sorvatone_juce_settings INTERFACE cxx_std_17)

# The modules that carry a patch of ours (cmake/framework-patches/, each file says what it mends and
# why) are compiled from a patched copy in the build tree; the installed framework is left as it is.
# The headers are not patched, so every unit may still read them from the installed framework.
# In this order: the second uses the first's check.
set(SVTN_JUCE_PATCHED_MODULES juce_core juce_graphics)
set(SVTN_JUCE_PATCHES
    ${PROJECT_SOURCE_DIR}/cmake/framework-patches/utf8-conversion-in-bounds.patch
    ${PROJECT_SOURCE_DIR}/cmake/framework-patches/system-names-not-utf8.patch)
set(SVTN_JUCE_PATCHED_DIR ${PROJECT_BINARY_DIR}/framework-patched)
find_program(SVTN_PATCH_PROGRAM patch REQUIRED)
file(REMOVE_RECURSE ${SVTN_JUCE_PATCHED_DIR})
foreach(module ${SVTN_JUCE_PATCHED_MODULES})
    # Copied with their times, so that only the patched files look new to the build.
    file(COPY ${JUCE_MODULES_DIR}/${module} DESTINATION ${SVTN_JUCE_PATCHED_DIR})
endforeach()
foreach(patch ${SVTN_JUCE_PATCHES})
    execute_process(COMMAND ${SVTN_PATCH_PROGRAM} -p1 --batch --forward --silent -i ${patch}
                    WORKING_DIRECTORY ${SVTN_JUCE_PATCHED_DIR} RESULT_VARIABLE patched OUTPUT_VARIABLE said ERROR_VARIABLE said)
    if(NOT patched EQUAL 0)
        message(FATAL_ERROR "${patch} does not apply to the framework in ${JUCE_MODULES_DIR}:\n${said}")
    endif()
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${SVTN_JUCE_PATCHES})

function(svtn_add_juce_library name)
    set(units)
    foreach(module ${ARGN})
        if(module IN_LIST SVTN_JUCE_PATCHED_MODULES)
            list(APPEND units ${SVTN_JUCE_PATCHED_DIR}/${module}/${module}.cpp)
        else()
            list(APPEND units ${JUCE_MODULES_DIR}/${module}/${module}.cpp)
        endif()
    endforeach()
    add_library(${name} STATIC ${units})
    # The framework's own sources compile quietly, each as a unit of its own.
    set_source_files_properties(${units} PROPERTIES COMPILE_OPTIONS "-w" SKIP_UNITY_BUILD_INCLUSION ON)
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
endfunction()
svtn_add_juce_library(sorvatone_juce_headless ${SVTN_JUCE_HEADLESS_MODULES})
target_link_libraries(sorvatone_juce_headless PUBLIC sorvatone_juce_settings juce::juce_atomic_wrapper z rt dl pthread)
svtn_add_juce_library(sorvatone_juce_gui ${SVTN_JUCE_GUI_MODULES})
target_link_libraries(sorvatone_juce_gui PUBLIC sorvatone_juce_headless
    juce::pkgconfig_juce_graphics_LINUX_DEPS juce::pkgconfig_juce_audio_devices_LINUX_DEPS
    juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
