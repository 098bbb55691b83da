# The system libraries that only a command needs: the file and colour
# dialogs, a reminder's sound, the stored password. Each
# is loaded when the program first calls it rather than before its first
# line runs. (The online account's wininet is not among them: the XML
# reader loads it at every start.)
#
# For each, a delay-load import library is made from the list of the functions
# the program calls (cmake/delayload/<name>.def) into a folder that every link
# searches first: a target's plain link to the library (winmm, ...) finds it
# there. A call of a function missing from the list fails to link, naming it.
include_guard(GLOBAL)

find_program(QUORVANE_DLLTOOL NAMES ${TOOLCHAIN_PREFIX}-dlltool x86_64-w64-mingw32-dlltool REQUIRED)

set(QUORVANE_DELAY_LOADED comdlg32 crypt32 winmm)
set(delay_folder ${CMAKE_BINARY_DIR}/delayload)
file(MAKE_DIRECTORY ${delay_folder})
foreach(library IN LISTS QUORVANE_DELAY_LOADED)
  set(list_file ${CMAKE_CURRENT_LIST_DIR}/delayload/${library}.def)
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${list_file})
  execute_process(
    COMMAND ${QUORVANE_DLLTOOL} --input-def ${list_file} --output-delaylib ${delay_folder}/lib${library}.a
            --dllname ${library}.dll
    RESULT_VARIABLE made)
  if(NOT made EQUAL 0)
    message(FATAL_ERROR "The delay-load library of ${library} could not be made from ${list_file}")
  endif()
endforeach()
add_link_options(-L${delay_folder})
# What each delay-load library calls on first use; after every library of the link.
string(APPEND CMAKE_CXX_STANDARD_LIBRARIES " -ldelayimp")
