# The rest of the system except the start-up (the state being edited, the views, the tuning
# editor, the commands, the window system's stand-ins), in one static library on the ports.
set(SVTN_SOURCE_DIRS app ui tuning menu platform resources)
set(SVTN_CORE_SOURCES)
foreach(dir ${SVTN_SOURCE_DIRS})
    file(GLOB_RECURSE dir_sources CONFIGURE_DEPENDS
        ${PROJECT_SOURCE_DIR}/${dir}/*.cpp ${PROJECT_SOURCE_DIR}/${dir}/*.h)
    list(APPEND SVTN_CORE_SOURCES ${dir_sources})
endforeach()
list(REMOVE_ITEM SVTN_CORE_SOURCES ${SVTN_MODEL_SOURCES} ${SVTN_PORTS_SOURCES})

add_library(sorvatone_core STATIC ${SVTN_CORE_SOURCES})
target_include_directories(sorvatone_core PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(sorvatone_core PUBLIC sorvatone_ports sorvatone_juce_gui)
target_link_libraries(sorvatone_core PRIVATE sorvatone_defaults)
svtn_compile_in_batches(sorvatone_core 12)
# A source that reaches into the framework's X11 layer switches its headers on before the
# framework's others, so it compiles on its own.
foreach(source ${SVTN_CORE_SOURCES})
    if(source MATCHES "\\.cpp$")
        file(STRINGS ${source} x11_switch REGEX "^#define JUCE_GUI_BASICS_INCLUDE_XHEADERS" LIMIT_COUNT 1)
        if(x11_switch)
            set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
        endif()
    endif()
endforeach()
target_link_libraries(sorvatone_core PRIVATE pugixml::pugixml)
