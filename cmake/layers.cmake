# Which headers a library shows to its users. Every header is included by its folder
# ("game/tform1.h"), yet no target gets the whole source tree on its include path: each
# library gets an include root of its own in the build tree, holding a symbolic link per
# folder (or single header) it owns. A target therefore sees only its own folders and those
# of the libraries it links; a missing link shows as a missing header at build time.
#
#   mf_headers(<target> [FROM <dir>] [PUBLIC <item>...] [PRIVATE <item>...])
#
# An item is a folder under FROM (default: src/), or one header in it ("store/decimal_text.h")
# when a folder holds the headers of two libraries. PUBLIC items are seen by the target and by
# everything that links it; PRIVATE items only by the target itself: moving a folder from
# PUBLIC to PRIVATE hides it from the library's users. Call once per target.
function(mf_headers target)
  cmake_parse_arguments(arg "" "FROM" "PUBLIC;PRIVATE" ${ARGN})
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "mf_headers(${target}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT arg_FROM)
    set(arg_FROM ${PROJECT_SOURCE_DIR}/src)
  endif()
  get_target_property(type ${target} TYPE)
  set(public_scope PUBLIC)
  if(type STREQUAL "INTERFACE_LIBRARY")
    set(public_scope INTERFACE)
    if(arg_PRIVATE)
      message(FATAL_ERROR "mf_headers(${target}): an interface library has no private headers")
    endif()
  endif()

  foreach(scope PUBLIC PRIVATE)
    set(root ${CMAKE_BINARY_DIR}/include/${target})
    if(scope STREQUAL "PRIVATE")
      set(root ${root}.private)
    endif()
    # Made anew at every configure, so an item no longer listed is gone (the links only are
    # removed, never what they point to).
    file(REMOVE_RECURSE ${root})
    if(NOT arg_${scope})
      continue()
    endif()
    foreach(item IN LISTS arg_${scope})
      if(NOT EXISTS ${arg_FROM}/${item})
        message(FATAL_ERROR "mf_headers(${target}): ${arg_FROM}/${item} does not exist")
      endif()
      get_filename_component(parent ${root}/${item} DIRECTORY)
      file(MAKE_DIRECTORY ${parent})
      file(CREATE_LINK ${arg_FROM}/${item} ${root}/${item} SYMBOLIC)
    endforeach()
    if(scope STREQUAL "PUBLIC")
      target_include_directories(${target} ${public_scope} ${root})
    else()
      target_include_directories(${target} PRIVATE ${root})
    endif()
  endforeach()
endfunction()

# A module the program loads at run time by its file name, `<name>` with the platform's suffix
# and no prefix: it stands next to the program, in the build tree as in the installed folder.
#
#   mf_program_module(<target> <name> <source>...)
function(mf_program_module target name)
  add_library(${target} MODULE ${ARGN})
  set_target_properties(${target} PROPERTIES
    AUTOMOC OFF PREFIX "" OUTPUT_NAME ${name}
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR} RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
endfunction()
