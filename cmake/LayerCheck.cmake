# The folders are the layers: a test fails on any include that runs upward between them
# (cmake/layers.txt lists the arrows allowed). The script also runs on its own:
# scripts/check_layers.py [SOURCE_ROOT].
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME scripts.IncludesRunDownTheLayers
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/scripts/check_layers.py ${PROJECT_SOURCE_DIR})
