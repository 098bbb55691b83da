# quorvane_record_layer_libraries(<file> [<table>]): writes, for the layering
# check, the sources and the links of every library the table
# (cmake/Layers.cmake unless given) names, as
# CMake has them once every folder is configured, and the sources of every
# other target of the tree: those are test code (the tests, their fixtures,
# the benchmarks and the tools beside them).
#   library_links_of_<library>: the targets it links; an INTERFACE library
#     it links is recorded in turn (interface_libraries), so the check sees
#     what links through it. Links to the system's libraries (ole32, ...)
#     are no targets and are left out.
#   library_loose_links_of_<library>: what it links that the check cannot
#     follow: a generator expression, a library file's path, a -l of a target,
#     an IMPORTED target (imported_targets names them all).
#   library_loose_sources_of_<library>: what it compiles that is no file of
#     the source tree: a generator expression ($<TARGET_OBJECTS:...>), a file
#     made or copied in the build tree or lying elsewhere.
#   test_targets, test_sources: the other targets of the tree and their sources.
#   directory_of_target_<target>: its folder in the tree, for every target above.
#   compile_commands, build_directory: what the compiler is told for each
#     source of those targets (written when the build is generated; the
#     function asks it of each of them), and the build tree.
include_guard(GLOBAL)

# Sets <out> to <source> relative to the source tree, or empty when it lies
# outside it (the system's, or generated in the build tree).
function(layer_relative_source source directory out)
  set(${out} "" PARENT_SCOPE)
  if(source MATCHES "^\\$<")
    return()
  endif()
  cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${directory}" NORMALIZE)
  cmake_path(IS_PREFIX CMAKE_SOURCE_DIR "${source}" NORMALIZE inside)
  cmake_path(IS_PREFIX CMAKE_BINARY_DIR "${source}" NORMALIZE generated)
  if(inside AND NOT generated)
    file(RELATIVE_PATH source "${CMAKE_SOURCE_DIR}" "${source}")
    set(${out} "${source}" PARENT_SCOPE)
  endif()
endfunction()

# Sets <out> to every target defined in <directory> and the directories below
# it, as its directories' <property> lists them (BUILDSYSTEM_TARGETS or IMPORTED_TARGETS).
function(layer_targets_below directory property out)
  set(targets "")
  set(queue "${directory}")
  while(queue)
    list(POP_FRONT queue next)
    get_directory_property(defined DIRECTORY "${next}" ${property})
    get_directory_property(below DIRECTORY "${next}" SUBDIRECTORIES)
    list(APPEND targets ${defined})
    list(APPEND queue ${below})
  endwhile()
  set(${out} "${targets}" PARENT_SCOPE)
endfunction()

# Sets <targets> to the targets <target> links and <loose> to the links
# that name no target of the tree and are no plain system library's name.
# An IMPORTED target is a file or a list the check cannot see into; one
# imported in another folder is no TARGET here, so it is known by its name.
function(layer_links_of target targets loose)
  get_target_property(type ${target} TYPE)
  set(properties INTERFACE_LINK_LIBRARIES)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    list(APPEND properties LINK_LIBRARIES)
  endif()
  set(links "")
  set(others "")
  foreach(property IN LISTS properties)
    get_target_property(items ${target} ${property})
    if(NOT items)
      continue()
    endif()
    foreach(item IN LISTS items)
      # A static library's private links reach its users as $<LINK_ONLY:...>;
      # a link made in another folder's file comes between ::@ marks.
      if(item MATCHES "^\\$<LINK_ONLY:(.*)>$")
        set(item "${CMAKE_MATCH_1}")
      endif()
      if(item MATCHES "^::@")
        continue()
      endif()
      if(item IN_LIST imported_targets)
        list(APPEND others "${item}")
      elseif(TARGET "${item}")
        get_target_property(aliased "${item}" ALIASED_TARGET)
        if(aliased)
          set(item "${aliased}")
        endif()
        get_target_property(imported "${item}" IMPORTED)
        if(imported)
          list(APPEND others "${item}")
        else()
          list(APPEND links "${item}")
        endif()
      elseif(item MATCHES "\\$<|[/\\\\]|\\.(a|lib|dll|so|o|obj)$")
        list(APPEND others "${item}")
      elseif(item MATCHES "^-l(.+)$")
        # The name is read only once the match has set it.
        set(named "${CMAKE_MATCH_1}")
        if(TARGET "${named}" OR named IN_LIST imported_targets)
          list(APPEND others "${item}")
        endif()
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES links)
  list(REMOVE_DUPLICATES others)
  set(${targets} "${links}" PARENT_SCOPE)
  set(${loose} "${others}" PARENT_SCOPE)
endfunction()

# Sets <out> to <text> as a quoted argument that reads back as it is
# (a generator expression's $ is no variable's).
function(layer_quoted text out)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  string(REPLACE "$" "\\$" text "${text}")
  set(${out} "\"${text}\"" PARENT_SCOPE)
endfunction()

function(quorvane_record_layer_libraries file)
  set(table "${CMAKE_SOURCE_DIR}/cmake/Layers.cmake")
  if(ARGC GREATER 1)
    set(table "${ARGV1}")
  endif()
  include("${table}")
  layer_targets_below("${CMAKE_SOURCE_DIR}" IMPORTED_TARGETS imported_targets)
  set(text "# Written at configure time by cmake/RecordLayerLibraries.cmake.\n")
  set(recorded "")
  set(queue "")
  foreach(folder IN LISTS layer_folders)
    foreach(library IN LISTS layer_libraries_of_${folder})
      if(TARGET ${library})
        list(APPEND recorded ${library})
        list(APPEND queue ${library})
      endif()
    endforeach()
  endforeach()

  # The folders' libraries, and the INTERFACE libraries they link through.
  set(interfaces "")
  set(written "")
  while(queue)
    list(POP_FRONT queue library)
    if(library IN_LIST written)
      continue()
    endif()
    list(APPEND written ${library})
    get_target_property(directory ${library} SOURCE_DIR)
    set(relative_directory "")
    layer_relative_source("${directory}" "${CMAKE_SOURCE_DIR}" relative_directory)

    set(relative_sources "")
    set(loose_sources "")
    get_target_property(type ${library} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      set_property(TARGET ${library} PROPERTY EXPORT_COMPILE_COMMANDS ON)
      get_target_property(sources ${library} SOURCES)
      foreach(source IN LISTS sources)
        layer_relative_source("${source}" "${directory}" relative)
        if(relative)
          list(APPEND relative_sources "${relative}")
        elseif(source MATCHES "^\\$<")
          list(APPEND loose_sources "${source}")
        else()
          cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${directory}" NORMALIZE)
          list(APPEND loose_sources "${source}")
        endif()
      endforeach()
    endif()

    layer_links_of(${library} links loose)
    foreach(linked IN LISTS links)
      get_target_property(linked_type ${linked} TYPE)
      if(linked_type STREQUAL "INTERFACE_LIBRARY" AND NOT linked IN_LIST recorded)
        list(APPEND queue ${linked})
        if(NOT linked IN_LIST interfaces)
          list(APPEND interfaces ${linked})
        endif()
      endif()
    endforeach()
    layer_quoted("${loose}" loose)
    layer_quoted("${loose_sources}" loose_sources)
    string(APPEND text
      "set(directory_of_target_${library} \"${relative_directory}\")\n"
      "set(library_sources_of_${library} \"${relative_sources}\")\n"
      "set(library_loose_sources_of_${library} ${loose_sources})\n"
      "set(library_links_of_${library} \"${links}\")\n"
      "set(library_loose_links_of_${library} ${loose})\n")
  endwhile()

  # Every other target of the tree is test code, and so are its sources.
  layer_targets_below("${CMAKE_SOURCE_DIR}" BUILDSYSTEM_TARGETS targets)
  set(test_targets "")
  set(test_sources "")
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(target IN_LIST recorded OR type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
      continue()
    endif()
    get_target_property(directory ${target} SOURCE_DIR)
    layer_relative_source("${directory}" "${CMAKE_SOURCE_DIR}" inside)
    if(NOT inside AND NOT directory STREQUAL CMAKE_SOURCE_DIR)
      continue()
    endif()
    list(APPEND test_targets ${target})
    set_property(TARGET ${target} PROPERTY EXPORT_COMPILE_COMMANDS ON)
    string(APPEND text "set(directory_of_target_${target} \"${inside}\")\n")
    get_target_property(sources ${target} SOURCES)
    foreach(source IN LISTS sources)
      layer_relative_source("${source}" "${directory}" relative)
      if(relative)
        list(APPEND test_sources "${relative}")
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES test_sources)

  string(APPEND text
    "set(recorded_libraries \"${recorded}\")\n"
    "set(interface_libraries \"${interfaces}\")\n"
    "set(test_targets \"${test_targets}\")\n"
    "set(test_sources \"${test_sources}\")\n"
    "set(imported_targets \"${imported_targets}\")\n"
    "set(compile_commands \"${CMAKE_BINARY_DIR}/compile_commands.json\")\n"
    "set(build_directory \"${CMAKE_BINARY_DIR}\")\n")
  file(WRITE "${file}" "${text}")
endfunction()
