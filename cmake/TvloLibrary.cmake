# Folder libraries, test binaries and programs, with the layering checked
# (tvlo_check_all_layers, called once every folder is added):
# a folder links only folders below it in TVLO_FOLDERS, and only window
# folders (platform/ui, */ui, programs/*) link the widget layer.

# The folder's place in the layer list, or -1.
function(tvlo_folder_rank folder out)
  list(FIND TVLO_FOLDERS "${folder}" rank)
  set(${out} ${rank} PARENT_SCOPE)
endfunction()

function(tvlo_is_window_folder folder out)
  if(folder STREQUAL "platform/ui" OR folder MATCHES "/ui$" OR folder MATCHES "^programs/")
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# Refuses a dependency of the folder on a folder that is not below it, and the
# widget layer for an engine folder.
function(tvlo_check_layers folder name)
  tvlo_folder_rank("${folder}" rank)
  if(rank LESS 0)
    message(FATAL_ERROR "Folder '${folder}' (${name}) is not in the layer list TVLO_FOLDERS")
  endif()
  tvlo_is_window_folder("${folder}" window)
  foreach(dep IN LISTS ARGN)
    if(dep MATCHES "^Qt[0-9]*::")
      if(NOT window)
        message(FATAL_ERROR "Layer break: engine folder '${folder}' (${name}) may not link the widget layer (${dep})")
      endif()
      continue()
    endif()
    if(NOT dep MATCHES "^tvlo")
      continue()
    endif()
    get_property(dep_folder GLOBAL PROPERTY TVLO_FOLDER_OF_${dep})
    if(NOT dep_folder)
      message(FATAL_ERROR "Layer break: folder '${folder}' (${name}) depends on ${dep}, which is no folder library")
    endif()
    tvlo_folder_rank("${dep_folder}" dep_rank)
    if(NOT dep_rank LESS rank)
      message(FATAL_ERROR "Layer break: folder '${folder}' (${name}) depends on folder '${dep_folder}' (${dep}), which is not below it")
    endif()
    tvlo_is_window_folder("${dep_folder}" dep_window)
    if(dep_window AND NOT window)
      message(FATAL_ERROR "Layer break: engine folder '${folder}' (${name}) may not link the widget layer (folder '${dep_folder}', ${dep})")
    endif()
  endforeach()
endfunction()

# Records a target of a folder with its dependencies for tvlo_check_all_layers.
function(tvlo_register_folder_target name folder)
  set_property(GLOBAL PROPERTY TVLO_FOLDER_OF_${name} "${folder}")
  set_property(GLOBAL PROPERTY TVLO_DEPS_OF_${name} "${ARGN}")
  set_property(GLOBAL APPEND PROPERTY TVLO_FOLDER_TARGETS ${name})
endfunction()

# Checks every recorded target once all folders are known, so that a
# dependency on a higher folder names both folders.
function(tvlo_check_all_layers)
  get_property(targets GLOBAL PROPERTY TVLO_FOLDER_TARGETS)
  foreach(name IN LISTS targets)
    get_property(folder GLOBAL PROPERTY TVLO_FOLDER_OF_${name})
    get_property(deps GLOBAL PROPERTY TVLO_DEPS_OF_${name})
    tvlo_check_layers("${folder}" ${name} ${deps})
  endforeach()
endfunction()

function(tvlo_current_folder out)
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(${out} "${folder}" PARENT_SCOPE)
endfunction()

# tvlo_folder_library(NAME [DEPS ...]): a static library of every .cpp in the folder.
function(tvlo_folder_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  tvlo_current_folder(folder)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  tvlo_register_folder_target(${name} "${folder}" ${ARG_DEPS})
endfunction()

# tvlo_program(NAME [DEPS ...]): the program of a programs/<name>/ folder.
function(tvlo_program name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  tvlo_current_folder(folder)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  tvlo_register_folder_target(${name} "${folder}" ${ARG_DEPS})
endfunction()

# Whether one of the targets is the library or links it, through the recorded
# dependencies of the folder libraries.
function(tvlo_reaches library out)
  set(pending ${ARGN})
  set(seen "")
  set(found FALSE)
  while(pending)
    list(POP_FRONT pending target)
    if(target STREQUAL library)
      set(found TRUE)
      break()
    endif()
    if(target IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${target})
    get_property(deps GLOBAL PROPERTY TVLO_DEPS_OF_${target})
    list(APPEND pending ${deps})
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# tvlo_folder_tests(NAME [DEPS ...]): one test binary of every .cpp in the folder;
# above the platform (its libraries reach tvlo_core) with the fixtures that start
# every test from ResetProgramState().
function(tvlo_folder_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  set(support tvlo_testsupport)
  tvlo_reaches(tvlo_core above_platform ${ARG_DEPS})
  if(above_platform)
    set(support tvlo_testsupport_core)
  endif()
  target_link_libraries(${name} PRIVATE ${support} ${ARG_DEPS} GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
