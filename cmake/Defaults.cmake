# What every target of our own code links: the framework settings (the modules' headers and
# definitions, read alike everywhere) and the framework's recommended warnings, errors with
# SVTN_WERROR. The framework's own module sources are compiled without warnings, and its headers
# are system headers to our code.
add_library(sorvatone_defaults INTERFACE)
target_link_libraries(sorvatone_defaults INTERFACE sorvatone_juce_settings juce::juce_recommended_warning_flags)
target_compile_features(sorvatone_defaults INTERFACE cxx_std_17)
if(SVTN_WERROR)
    target_compile_options(sorvatone_defaults INTERFACE -Werror)
endif()

# The name by which the test programs link the defaults.
function(svtn_use_warnings target)
    target_link_libraries(${target} PRIVATE sorvatone_defaults)
endfunction()

# Most of our sources are small and spend nearly all their time in the framework's headers;
# compiled in batches of SIZE, the headers are parsed once a batch.
function(svtn_compile_in_batches target size)
    if(SVTN_UNITY_BUILD)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${size})
        # In a batch every source is an included file, and the compiler would take each class
        # derived from a file-local one (a test fixture, say) for one defined in a header.
        # gcc's warning; clang has no such check.
        if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
            target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
        endif()
    endif()
endfunction()
