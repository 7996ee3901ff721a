# The test that the device's private headers stay private: every target of the front ends and
# the benchmarks, with the include paths and definitions it is really built with, is asked
# to preprocess each private header of src/game under every spelling that could reach it (its
# folder name, a `..` out of another include root or out of the target's own folder, the
# full path); each must fail, while the handheld's header goes through with the same flags.
# Included last by the top-level CMakeLists, when every target is known.
get_property(mf_built_dirs DIRECTORY ${PROJECT_SOURCE_DIR} PROPERTY SUBDIRECTORIES)
set(mf_layer_dirs)
foreach(dir ${PROJECT_SOURCE_DIR}/src/app ${PROJECT_SOURCE_DIR}/src/libretro)
  if(dir IN_LIST mf_built_dirs)
    list(APPEND mf_layer_dirs ${dir})
  endif()
endforeach()
if(${PROJECT_SOURCE_DIR}/bench IN_LIST mf_built_dirs)
  get_property(mf_bench_dirs DIRECTORY ${PROJECT_SOURCE_DIR}/bench PROPERTY SUBDIRECTORIES)
  list(APPEND mf_layer_dirs ${mf_bench_dirs})
endif()

set(mf_layer_flag_files)
foreach(dir IN LISTS mf_layer_dirs)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
      continue()
    endif()
    set(file ${PROJECT_BINARY_DIR}/layers/${target}.flags)
    file(GENERATE OUTPUT ${file} CONTENT
"${dir}
$<JOIN:$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>,|>
$<JOIN:$<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>,|>
")
    list(APPEND mf_layer_flag_files ${file})
  endforeach()
endforeach()
# The page's binding is built by Emscripten only; here it stands as what it links (the core and
# the stored numbers' reading) seen from its own folder.
set(file ${PROJECT_BINARY_DIR}/layers/moneyfall_web.flags)
file(GENERATE OUTPUT ${file} CONTENT
"${PROJECT_SOURCE_DIR}/src/web
$<JOIN:$<TARGET_PROPERTY:moneyfall_core,INTERFACE_INCLUDE_DIRECTORIES>|$<TARGET_PROPERTY:moneyfall_ports,INTERFACE_INCLUDE_DIRECTORIES>,|>
$<JOIN:$<TARGET_PROPERTY:moneyfall_core,INTERFACE_COMPILE_DEFINITIONS>,|>
")
list(APPEND mf_layer_flag_files ${file})

file(GLOB mf_game_headers RELATIVE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/src/game/*.h)
set(mf_private_headers)
foreach(header IN LISTS mf_game_headers)
  if(NOT header IN_LIST MF_CORE_PUBLIC_GAME_HEADERS)
    list(APPEND mf_private_headers ${header})
  endif()
endforeach()

add_test(NAME layers.private_headers_stay_private
         COMMAND ${CMAKE_COMMAND} -DCOMPILER=${CMAKE_CXX_COMPILER} -DSOURCE=${PROJECT_SOURCE_DIR}/src
                 "-DHEADERS=${mf_private_headers}" "-DFLAG_FILES=${mf_layer_flag_files}"
                 "-DIMPLICIT=${CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES}"
                 -DWORK=${PROJECT_BINARY_DIR}/layers/probe
                 -P ${PROJECT_SOURCE_DIR}/tests/layers/private_headers.cmake)
set_tests_properties(layers.private_headers_stay_private PROPERTIES LABELS core)
