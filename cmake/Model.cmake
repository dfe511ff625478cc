# The model: the ground helpers, the library records, the files (Scala and the older editor's
# import among them), the MIDI message codec, the regular-file reads they rest on, the names from
# outside resolved as the system takes them and the factory preset library. It needs no window:
# it links only the headless modules, so that its tests run without an X server. The factory
# presets are made at build time by a program on the rest of the model, so the model is two
# libraries: sorvatone_model_base, which the generator links, and sorvatone_model, the base with
# the generated data, which everything else links.
set(SVTN_MODEL_SOURCES)
foreach(dir base data files)
    file(GLOB_RECURSE dir_sources CONFIGURE_DEPENDS
        ${PROJECT_SOURCE_DIR}/${dir}/*.cpp ${PROJECT_SOURCE_DIR}/${dir}/*.h)
    list(APPEND SVTN_MODEL_SOURCES ${dir_sources})
endforeach()
foreach(unit midi/AnalyzedInformation midi/CQVWMidiListener midi/CQVWMidiMessage midi/CQVWMidiParser
        midi/CSysExBuffer midi/MidiCommunicationTimeouts midi/MidiMessageQueue midi/SysExMessages
        platform/EnvironmentValue platform/LanguageCode platform/RegularFile platform/ResolvedName)
    list(APPEND SVTN_MODEL_SOURCES ${PROJECT_SOURCE_DIR}/${unit}.cpp ${PROJECT_SOURCE_DIR}/${unit}.h)
endforeach()

add_library(sorvatone_model_base STATIC ${SVTN_MODEL_SOURCES})
target_include_directories(sorvatone_model_base PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(sorvatone_model_base PUBLIC sorvatone_juce_headless)
target_link_libraries(sorvatone_model_base PRIVATE sorvatone_defaults)
# The texts by key are read from the embedded resources.
if(TARGET sorvatone_resources)
    target_link_libraries(sorvatone_model_base PUBLIC sorvatone_resources)
endif()
svtn_compile_in_batches(sorvatone_model_base 12)
# The zip writer deflates with zlib directly (the framework's streams use the same system zlib).
find_package(ZLIB REQUIRED)
find_package(pugixml REQUIRED)
target_link_libraries(sorvatone_model_base PRIVATE ZLIB::ZLIB pugixml::pugixml)
# A save carries the replaced file's access ACL over with libacl.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SVTN_ACL REQUIRED IMPORTED_TARGET libacl)
target_link_libraries(sorvatone_model_base PRIVATE PkgConfig::SVTN_ACL)

# sorvatone_model: the generator and the base with the data it makes.
add_subdirectory(${PROJECT_SOURCE_DIR}/tools/factory-presets ${PROJECT_BINARY_DIR}/tools/factory-presets)
