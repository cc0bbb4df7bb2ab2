# zeltor_add_fuzzer(NAME SOURCES a.cpp ... LIBS lib ... [SEED_COMMAND cmd arg ...])
# A libFuzzer target, built when ZELTOR_FUZZ is on and the compiler is clang
# (configure a build folder of its own with -DZELTOR_FUZZ=ON
# -DCMAKE_CXX_COMPILER=clang++). SEED_COMMAND runs at build time with the seed
# folder appended to its arguments and fills it with the seed corpus. Every
# fuzzer joins the target `fuzzers` and is listed in <build>/fuzzers/NAME.txt
# (its executable, then its seed folder) for scripts/fuzz.sh.

set(ZELTOR_FUZZ_ACTIVE OFF)
if(ZELTOR_FUZZ)
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        set(ZELTOR_FUZZ_ACTIVE ON)
        # Everything is instrumented for coverage and checked by the sanitizers;
        # only the fuzz executables get libFuzzer's main.
        add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                            -fno-sanitize-recover=undefined)
        # Code may lower its limits under this (the usual name) so that the
        # fuzzer spends its time on many small inputs.
        add_compile_definitions(FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION)
        add_link_options(-fsanitize=address,undefined)
        add_custom_target(fuzzers)
    else()
        message(WARNING "ZELTOR_FUZZ needs clang++; no fuzz targets are built")
    endif()
endif()

function(zeltor_add_fuzzer name)
    if(NOT ZELTOR_FUZZ_ACTIVE)
        return()
    endif()
    cmake_parse_arguments(F "" "" "SOURCES;LIBS;SEED_COMMAND" ${ARGN})
    add_executable(${name} ${F_SOURCES})
    zeltor_warnings(${name})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE ${F_LIBS})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)

    set(seeds ${CMAKE_CURRENT_BINARY_DIR}/${name}_seeds)
    if(F_SEED_COMMAND)
        list(GET F_SEED_COMMAND 0 seedTool)
        add_custom_command(OUTPUT ${seeds}.stamp
            COMMAND ${CMAKE_COMMAND} -E rm -rf ${seeds}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${seeds}
            COMMAND ${F_SEED_COMMAND} ${seeds}
            COMMAND ${CMAKE_COMMAND} -E touch ${seeds}.stamp
            DEPENDS ${seedTool}
            COMMENT "Seed corpus of ${name}"
            VERBATIM)
    else()
        add_custom_command(OUTPUT ${seeds}.stamp
            COMMAND ${CMAKE_COMMAND} -E make_directory ${seeds}
            COMMAND ${CMAKE_COMMAND} -E touch ${seeds}.stamp
            VERBATIM)
    endif()
    add_custom_target(${name}_seeds DEPENDS ${seeds}.stamp)
    add_dependencies(${name} ${name}_seeds)
    add_dependencies(fuzzers ${name})
    file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/fuzzers/${name}.txt
         CONTENT "$<TARGET_FILE:${name}>\n${seeds}\n")
endfunction()
