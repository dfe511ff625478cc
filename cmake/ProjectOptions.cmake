# The language, the build type and the switches of the build.
set(CMAKE_CXX_STANDARD 17)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
# A static library's sources need not wait for the libraries it uses to be archived.
set(CMAKE_OPTIMIZE_DEPENDENCIES ON)
if(NOT CMAKE_BUILD_TYPE)
    set(CMAKE_BUILD_TYPE RelWithDebInfo)
endif()

option(SVTN_SANITIZE "Build everything with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(SVTN_TSAN "Build everything with ThreadSanitizer" OFF)
option(SVTN_BUILD_TESTS "Build the test suites" ON)
option(SVTN_BUILD_BENCH "Build the benchmarks (Google Benchmark)" OFF)
option(SVTN_UNITY_BUILD "Compile the system's sources and the tests in batches, so that the framework's headers are parsed once a batch" ON)
option(SVTN_FUZZ "Build the libFuzzer targets in fuzz/ (clang, with AddressSanitizer and UndefinedBehaviorSanitizer)" OFF)
option(SVTN_WERROR "Make the warnings of the system's own code errors" OFF)
