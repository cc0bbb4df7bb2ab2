# Adds each listed folder that has a CMakeLists.txt. A folder without one, but
# with sub-folders that have one, is descended into: modules join the build
# by adding their own CMakeLists.txt, without touching a shared file.
function(zeltor_add_subdirs)
    foreach(dir IN LISTS ARGN)
        set(abs ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
        if(EXISTS ${abs}/CMakeLists.txt)
            add_subdirectory(${dir})
        elseif(IS_DIRECTORY ${abs})
            file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${abs}/*)
            list(SORT children)
            foreach(child IN LISTS children)
                if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child})
                    zeltor_add_subdirs(${child})
                endif()
            endforeach()
        endif()
    endforeach()
endfunction()
