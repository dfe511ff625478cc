# The ports and the exchanges with the instrument: midi/ beside the model's codec, and the units
# of platform/ that need no window (the MIDI backends, the single instance, the signals, the
# configuration folder). Like the model it links only the headless modules, so that the
# simulator needs no window system.
file(GLOB_RECURSE SVTN_PORTS_SOURCES CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/midi/*.cpp ${PROJECT_SOURCE_DIR}/midi/*.h)
foreach(unit AlsaMidiBackend AlsaPortWatch MidiBackend MidiChunkReceiver MidiChunkSender SocketMidiBackend
        VirtualMidiBackend MessageLoopWaker SingleInstance TerminationSignals UserConfigFolder)
    list(APPEND SVTN_PORTS_SOURCES
        ${PROJECT_SOURCE_DIR}/platform/${unit}.cpp ${PROJECT_SOURCE_DIR}/platform/${unit}.h)
endforeach()
list(REMOVE_ITEM SVTN_PORTS_SOURCES ${SVTN_MODEL_SOURCES})

add_library(sorvatone_ports STATIC ${SVTN_PORTS_SOURCES})
target_link_libraries(sorvatone_ports PUBLIC sorvatone_model)
target_link_libraries(sorvatone_ports PRIVATE sorvatone_defaults)
svtn_compile_in_batches(sorvatone_ports 12)
find_package(PkgConfig REQUIRED)
pkg_check_modules(SVTN_ALSA REQUIRED IMPORTED_TARGET alsa)
target_link_libraries(sorvatone_ports PUBLIC PkgConfig::SVTN_ALSA)
