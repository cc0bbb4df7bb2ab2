# zeltor_add_test(NAME SOURCES a.cpp ... LIBS lib ... [LABELS l ...])
# A second label (thread) applies to every test of the folder.
# One GoogleTest executable; each TEST becomes a CTest case. Widgets run on the
# offscreen platform so that no display is needed. Every test starts from
# tests/support/testmain.cpp, which takes the locale from the environment.
add_library(zeltor_test_main STATIC ${PROJECT_SOURCE_DIR}/tests/support/testmain.cpp)
target_link_libraries(zeltor_test_main PUBLIC GTest::gtest)
zeltor_warnings(zeltor_test_main)

function(zeltor_add_test name)
    cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    zeltor_warnings(${name})
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
    target_link_libraries(${name} PRIVATE zeltor_test_main)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    if(NOT T_LABELS)
        set(T_LABELS unit)
    endif()
    # Discovered tests take their properties as one flat list, which cannot
    # carry a list value: the first label goes there, further ones label the
    # folder's tests.
    list(POP_FRONT T_LABELS firstLabel)
    if(T_LABELS)
        set_property(DIRECTORY APPEND PROPERTY LABELS ${T_LABELS})
    endif()
    gtest_discover_tests(${name}
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
        PROPERTIES LABELS ${firstLabel} TIMEOUT 120 ENVIRONMENT QT_QPA_PLATFORM=offscreen
        DISCOVERY_TIMEOUT 60)
endfunction()
