# Warnings on everywhere; a target opts in with zeltor_warnings(target).
function(zeltor_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor
                                             -Woverloaded-virtual
                                             $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>)
endfunction()
