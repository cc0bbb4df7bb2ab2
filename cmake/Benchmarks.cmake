# zeltor_add_benchmark(NAME SOURCES a.cpp ... LIBS lib ...)
# One Google Benchmark executable, built in Release-like form and placed in
# <build>/bench-bin, where scripts/bench.sh runs every one. The target
# zeltor_benchmarks builds them all.
function(zeltor_add_benchmark name)
    cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${B_SOURCES})
    zeltor_warnings(${name})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench-bin)
    if(NOT TARGET zeltor_benchmarks)
        add_custom_target(zeltor_benchmarks)
    endif()
    add_dependencies(zeltor_benchmarks ${name})
endfunction()
