# The start-up: the application object, the start-up process and configuration and applying the
# preferences, on top of everything else; the application and the tests link it.
file(GLOB_RECURSE SVTN_STARTUP_SOURCES CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/startup/*.cpp ${PROJECT_SOURCE_DIR}/startup/*.h)
list(REMOVE_ITEM SVTN_STARTUP_SOURCES ${PROJECT_SOURCE_DIR}/startup/Main.cpp)
add_library(sorvatone_startup STATIC ${SVTN_STARTUP_SOURCES})
target_link_libraries(sorvatone_startup PUBLIC sorvatone_core PRIVATE sorvatone_defaults)
svtn_compile_in_batches(sorvatone_startup 12)

# The application
juce_add_gui_app(sorvatone_patch_archive
    PRODUCT_NAME "sorvatone Patch Archive"
    COMPANY_NAME "VELK")
target_sources(sorvatone_patch_archive PRIVATE ${PROJECT_SOURCE_DIR}/startup/Main.cpp)
target_link_libraries(sorvatone_patch_archive PRIVATE sorvatone_startup sorvatone_defaults)
set_target_properties(sorvatone_patch_archive PROPERTIES OUTPUT_NAME sorvatone-patch-archive)
# Start-up maps and relocates the binary's pages: the sections nothing reaches are left out, about
# a quarter of the binary and a third of its relocations.
target_link_options(sorvatone_patch_archive PRIVATE -Wl,--gc-sections)
# The loader reads the relative relocations from a packed table (DT_RELR, glibc 2.36 and later):
# 2 KB instead of 357 KB. Where the linker cannot pack them, they stay as they were.
include(CheckLinkerFlag)
check_linker_flag(CXX "-Wl,-z,pack-relative-relocs" SVTN_LINKER_PACKS_RELATIVE_RELOCATIONS)
if(SVTN_LINKER_PACKS_RELATIVE_RELOCATIONS)
    target_link_options(sorvatone_patch_archive PRIVATE -Wl,-z,pack-relative-relocs)
endif()
