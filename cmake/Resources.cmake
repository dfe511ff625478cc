# The embedded resources: the interface texts, the pictures and the built-in font.
set(SVTN_DEJAVU_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
file(GLOB SVTN_RESOURCE_FILES CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/resources/*.xml
    ${PROJECT_SOURCE_DIR}/resources/*.png)
set(SVTN_BINARY_DATA ${SVTN_RESOURCE_FILES})
if(EXISTS ${SVTN_DEJAVU_FONT})
    list(APPEND SVTN_BINARY_DATA ${SVTN_DEJAVU_FONT})
endif()
if(SVTN_BINARY_DATA)
    juce_add_binary_data(sorvatone_resources HEADER_NAME SvtnBinaryData.h NAMESPACE SvtnBinaryData
        SOURCES ${SVTN_BINARY_DATA})
    set_target_properties(sorvatone_resources PROPERTIES POSITION_INDEPENDENT_CODE ON)
    target_compile_definitions(sorvatone_resources INTERFACE SVTN_HAS_BINARY_DATA=1)
    # The framework regenerates the embedded data only when the list of files changes; an edited
    # text or picture must regenerate it as well. (Its first output names its rule.)
    add_custom_command(APPEND
        OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/juce_binarydata_sorvatone_resources/JuceLibraryCode/BinaryData1.cpp
        DEPENDS ${SVTN_BINARY_DATA})
endif()
