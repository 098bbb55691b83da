# The layering check run on a tree planted with one fault of each kind: it
# must fail, name each fault, and name nothing else. The tree is configured
# first (in layering_planted/ of the working folder), so that its libraries
# are recorded as the program's are.
#   cmake -P CheckPlantedFaults.cmake
cmake_minimum_required(VERSION 3.25)

set(here "${CMAKE_CURRENT_LIST_DIR}")
set(planted_build "${CMAKE_CURRENT_BINARY_DIR}/layering_planted")
file(REMOVE_RECURSE "${planted_build}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${here}/tree -B ${planted_build} -G Ninja
          -DCMAKE_TOOLCHAIN_FILE=${here}/../mingw-w64-x86_64.cmake
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The planted tree did not configure:\n${output}")
endif()

# Runs the check with <table> over the planted tree and its libraries, and
# expects exactly the lines after the table's name.
function(expect_faults table)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${here}/tree -DLAYERS=${here}/${table}
            -DLIBRARIES=${planted_build}/Libraries.cmake -P ${here}/../CheckLayers.cmake
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  message("--- the check with ${table}:\n${output}")
  if(result EQUAL 0)
    message(SEND_ERROR "The check passed the planted tree with ${table}")
  endif()
  foreach(expected IN LISTS ARGN)
    string(FIND "${output}" "${expected}\n" at)
    if(at EQUAL -1)
      message(SEND_ERROR "The check with ${table} did not name: ${expected}")
    endif()
  endforeach()
  list(LENGTH ARGN count)
  string(FIND "${output}" " ${count} fault(s) " at)
  if(at EQUAL -1)
    message(SEND_ERROR "The check with ${table} did not name ${count} faults, and only those")
  endif()
endfunction()

expect_faults(Layers.cmake
  # The table names a library the build lacks, and a folder without sources.
  "Layers.cmake:12: online's library online is no target of the build"
  "Layers.cmake:12: online holds no source: leave it out of the table"
  # Sources in folders the table does not name.
  "stray/Orphan.h: lies in no folder of Layers.cmake: move it into one, or name its folder there"
  "views/Loose.cpp: lies in no folder of Layers.cmake: move it into one, or name its folder there"
  # Test and benchmark code included by product code (the header is product code as the library's source includes it),
  # and fixtures in a product folder: the header of a test target's source, and a *TestSupport* file.
  "document/Document.cpp:5: includes \"testing/TestSupport.h\": product code includes test code"
  "document/Document.h:3: includes \"benchmark/PlanGenerator.h\": product code includes test code"
  "mail/MailParser.cpp:3: includes \"mail/FakeMail.h\": product code includes test code"
  "views/calendar/Calendar.cpp:4: includes \"views/calendar/CalendarTestSupport.h\": product code includes test code"
  # A relative include, one through a macro, one by an absolute path, and files taken in by other directives.
  "mail/MailParser.cpp:2: includes \"../foundation/Text.h\" through \"..\": name it from the top of the tree"
  "document/Document.cpp:7: includes QV_HEADER, no \"file\" or <file> the check can follow: name the file itself"
  "views/calendar/Calendar.cpp:5: includes \"/planted/views/tasks/TaskList.h\" by an absolute path: name it from the top of the tree"
  "document/Document.cpp:8: takes in \"views/tasks/TaskList.h\" by #import, which the check does not follow: use #include"
  "document/Document.cpp:9: takes in <document/Document.h> by #include_next, which the check does not follow: use #include"
  # An include of a higher folder, and one sideways; one with a comment in the directive, one
  # spelt with the digraph %:, and one whose line a backslash continues.
  "mail/MailReader.cpp:3: includes \"views/tasks/TaskList.h\": mail may not use views/tasks (Layers.cmake)"
  "views/calendar/Calendar.cpp:3: includes \"views/tasks/TaskOrder.h\": views/calendar may not use views/tasks (Layers.cmake)"
  "mail/MailParser.cpp:4: includes \"views/tasks/TaskList.h\": mail may not use views/tasks (Layers.cmake)"
  "foundation/Text.cpp:2: includes \"views/tasks/TaskOrder.h\": foundation may not use views/tasks (Layers.cmake)"
  "mail/MailReader.h:3: includes \"views/tasks/TaskOrder.h\": mail may not use views/tasks (Layers.cmake)"
  # Includes in files no pattern of the scan names, found as a scanned file includes them or a library compiles them.
  "winlib/WindowMessages.inc:2: includes \"views/tasks/TaskOrder.h\": winlib may not use views/tasks (Layers.cmake)"
  "foundation/Text.ipp:2: includes \"document/Document.h\": foundation may not use document (Layers.cmake)"
  "document/DocumentFields.def:2: includes \"views/tasks/TaskList.h\": document may not use views/tasks (Layers.cmake)"
  "mail/MailIndex.c++:2: includes \"views/tasks/TaskOrder.h\": mail may not use views/tasks (Layers.cmake)"
  # A file of a folder it uses that product code never includes, itself or through another folder's header (its test may).
  "views/tasks/TaskList.cpp:3: includes \"mail/MailStore.h\": views/tasks never includes it (Layers.cmake)"
  "views/tasks/TaskList.cpp:4: includes \"mail/MailFolder.h\", which takes in mail/MailStore.h: views/tasks never includes it (Layers.cmake)"
  # An include after an unmatched bracket, and a test's include its folder may not make either.
  "winlib/Window.cpp:5: includes \"views/tasks/TaskList.h\": winlib may not use views/tasks (Layers.cmake)"
  "mail/MailReader_test.cpp:3: includes \"winlib/Window.h\": mail may not use winlib (Layers.cmake)"
  # A header of the folder whose scripts alone the resources take in.
  "resources/Ids.h:2: includes \"views/tasks/TaskList.h\": resources takes in only the resource scripts of views/tasks"
  # A link the table does not allow, a link to test code, a use without its link, and a link nothing uses.
  "document/CMakeLists.txt:2: document links winlib: document may not use winlib (Layers.cmake)"
  "views/tasks/CMakeLists.txt:4: views_tasks links quorvane_testing, which is no folder's library: product code links no test code"
  "views/tasks/TaskList.cpp:2: uses winlib, but views_tasks links winlib neither directly nor through its libraries"
  "views/calendar/CMakeLists.txt:5: views_calendar links document, which nothing in views/calendar uses"
  # A link through an INTERFACE library, one by a generator expression, one by the library's file,
  # one by -l, one to an IMPORTED target; another folder's source compiled into a library, another
  # library's objects, and a source copied into the build tree.
  "views/calendar/CMakeLists.txt:5: views_calendar links mail through calendar_extras: views/calendar may not use mail (Layers.cmake)"
  "mail/CMakeLists.txt:8: mail links \"$<$<BOOL:1>:winlib>\", which names no target: link a library by its target's name"
  "views/calendar/CMakeLists.txt:6: views_calendar links \"${planted_build}/mail/libmail.a\", which names no target: link a library by its target's name"
  "foundation/CMakeLists.txt:2: foundation links \"-lmail\", a target's library file: link a library by its target's name"
  "document/CMakeLists.txt:8: document links \"tasks_file\", an IMPORTED target, whose files the check cannot see: link a library by its target's name"
  "mail/CMakeLists.txt:7: mail compiles winlib/WindowText.cpp, which lies outside mail: a folder's library compiles its own sources"
  "views/calendar/CMakeLists.txt:10: views_calendar compiles \"$<TARGET_OBJECTS:views_tasks>\", which is no file of the source tree: a folder's library compiles its own sources"
  "views/tasks/CMakeLists.txt:9: views_tasks compiles \"${planted_build}/views/tasks/MailIndexCopy.cpp\", which is no file of the source tree: a folder's library compiles its own sources"
  # A folder searched for includes beside the top of the tree, and a file taken in by the compile's options.
  "mail/CMakeLists.txt:13: mail searches views/tasks for includes (-I): name each include from the top of the tree, the one folder searched"
  "winlib/CMakeLists.txt:3: winlib compiles with \"-include views/tasks/TaskList.h\", which the check cannot follow: include each file by name"
  # A use the table allows and nothing needs.
  "Layers.cmake:8: winlib may use mail, but nothing in it does: leave mail out"
)

# A table that lets a folder use one above it, or one it does not name, is refused before the tree is read.
expect_faults(UpwardLayers.cmake
  "UpwardLayers.cmake:5: foundation uses mail, which the table lists after it: a folder uses only those before it"
  "UpwardLayers.cmake:7: mail uses reports, which is no other folder of the table"
)
