# The model's arithmetic is defined operation by operation: no fused multiply-add, whatever the
# processor the build targets (with -march=x86-64-v3 GCC fuses a * b + c by default). Every
# target that compiles model arithmetic says so with gravitas_model_arithmetic(TARGET), and
# gravitas_check_model_arithmetic() fails the configuration where one that compiles a model
# source has not.

set(GRAVITAS_MODEL_FLAGS -ffp-contract=off)
# The model's folders and the tests' plain reference step, relative to the source tree.
set(GRAVITAS_MODEL_SOURCES math/ units/ sim/ camera/ generate/ tests/sim/PlainStep.cpp)

function(gravitas_model_arithmetic target)
    target_compile_options(${target} PRIVATE ${GRAVITAS_MODEL_FLAGS})
endfunction()

# The targets defined in `dir` and the folders below it.
function(gravitas_targets_below dir out)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(subdir ${subdirs})
        gravitas_targets_below(${subdir} below)
        list(APPEND targets ${below})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(gravitas_check_model_arithmetic)
    gravitas_targets_below(${CMAKE_SOURCE_DIR} targets)
    foreach(target ${targets})
        get_target_property(type ${target} TYPE)
        if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
            continue()
        endif()
        get_target_property(options ${target} COMPILE_OPTIONS)
        set(missing "")
        foreach(flag ${GRAVITAS_MODEL_FLAGS})
            if(NOT options OR NOT flag IN_LIST options)
                list(APPEND missing ${flag})
            endif()
        endforeach()
        if(NOT missing)
            continue()
        endif()
        get_target_property(folder ${target} SOURCE_DIR)
        get_target_property(sources ${target} SOURCES)
        foreach(source ${sources})
            if(source MATCHES "^\\$<")
                continue()
            endif()
            cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${folder} NORMALIZE OUTPUT_VARIABLE file)
            cmake_path(RELATIVE_PATH file BASE_DIRECTORY ${CMAKE_SOURCE_DIR})
            foreach(model ${GRAVITAS_MODEL_SOURCES})
                string(FIND "${file}" "${model}" at)
                if(at EQUAL 0)
                    message(FATAL_ERROR "${target} compiles model arithmetic (${file}) without "
                                        "${missing}: call gravitas_model_arithmetic(${target})")
                endif()
            endforeach()
        endforeach()
    endforeach()
endfunction()
