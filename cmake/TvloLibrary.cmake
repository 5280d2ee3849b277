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

# Precompiled headers (TVLO_PCH): the standard headers every folder library
# parses, and GoogleTest's for the test binaries, are compiled once per kind of
# target by a host target of tvlo_pch_hosts() and reused by the others. GCC
# takes a precompiled header only from a compile with the same code model:
# window targets are compiled position-independent (Qt asks for it), engine
# targets are not, so each kind has a host of each model. Qt's headers are
# precompiled only for targets whose own sources include them (platform/ui and
# a few window tests), never for an engine folder.
set(TVLO_PCH_STD <algorithm> <array> <atomic> <cstdint> <cstdlib> <cstring> <functional> <map> <memory> <mutex>
    <optional> <set> <string> <string_view> <unordered_map> <utility> <vector>)
set(TVLO_PCH_QT <QAbstractItemView> <QApplication> <QComboBox> <QDialog> <QFontMetrics> <QHeaderView> <QImage>
    <QKeyEvent> <QLineEdit> <QMenu> <QPainter> <QPixmap> <QPlainTextEdit> <QPushButton> <QTableView> <QWidget>)

# GCC 12 forgets, for code from a precompiled header, that it comes from a system
# header, and warns there (std::string's inlined copies): these sources compile
# without the precompiled header.
set(TVLO_PCH_SKIP
    connectors/ebay/EbayOrderDownload.cpp connectors/ebay/EbaySalesRecordFile.cpp
    connectors/shopify_magento/Magento1Api.cpp tests/platform/odbc/MaintenanceTest.cpp)

function(tvlo_pch_host name)
  cmake_parse_arguments(ARG "PIC" "" "HEADERS;LIBS" ${ARGN})
  set(source ${CMAKE_BINARY_DIR}/pch/${name}.cpp)
  if(NOT EXISTS ${source})
    file(WRITE ${source} "// Host of a precompiled header.\n")
  endif()
  add_library(${name} STATIC ${source})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  if(ARG_PIC)
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  endif()
  target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
endfunction()

# The test binaries' own sources compile at -O1 in the optimized builds: they
# take about a quarter less time than at -O2, and the code they test (the folder
# libraries) keeps its optimization.
# Instrumented at -O1, GCC's value ranges are too coarse for -Wformat-truncation
# (it warns on snprintf calls that the plain build proves safe): the plain build
# keeps that check of the tests.
function(tvlo_test_options name)
  target_compile_options(${name} PRIVATE $<$<CONFIG:RelWithDebInfo,Release,MinSizeRel>:-O1>)
  if(TVLO_SANITIZE)
    target_compile_options(${name} PRIVATE -Wno-format-truncation)
  endif()
endfunction()

# The hosts, made by the top CMakeLists before the folders are added (with
# TVLO_PCH off, or in a tree without them, every target parses its headers).
function(tvlo_pch_hosts)
  if(NOT TVLO_PCH)
    return()
  endif()
  tvlo_pch_host(tvlo_pch_engine HEADERS ${TVLO_PCH_STD})
  tvlo_pch_host(tvlo_pch_window PIC HEADERS ${TVLO_PCH_STD})
  tvlo_pch_host(tvlo_pch_engine_tests HEADERS ${TVLO_PCH_STD} <gtest/gtest.h> LIBS GTest::gtest)
  tvlo_pch_host(tvlo_pch_window_tests PIC HEADERS ${TVLO_PCH_STD} <gtest/gtest.h> LIBS GTest::gtest)
  tvlo_test_options(tvlo_pch_engine_tests)
  tvlo_test_options(tvlo_pch_window_tests)
endfunction()

# Gives a target its precompiled header: the host's of its kind (KIND engine or
# engine_tests), in a window folder the position-independent one. A target with
# several sources that include Qt (platform/ui, some window tests) gets a header
# of its own with Qt's headers in it.
function(tvlo_use_pch name folder kind)
  if(NOT TARGET tvlo_pch_${kind})
    return()
  endif()
  get_target_property(sources ${name} SOURCES)
  set(qt_sources 0)
  foreach(source IN LISTS sources)
    file(STRINGS ${source} qt_includes REGEX "^#include <Q")
    if(qt_includes)
      math(EXPR qt_sources "${qt_sources} + 1")
    endif()
  endforeach()
  foreach(source IN LISTS sources)
    file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${source})
    if(relative IN_LIST TVLO_PCH_SKIP)
      set_source_files_properties(${source} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
  endforeach()
  tvlo_is_window_folder("${folder}" window)
  if(qt_sources GREATER_EQUAL 3)
    get_target_property(headers tvlo_pch_${kind} PRECOMPILE_HEADERS)
    target_precompile_headers(${name} PRIVATE ${headers} ${TVLO_PCH_QT})
  elseif(window)
    string(REPLACE "engine" "window" kind "${kind}")
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    target_precompile_headers(${name} REUSE_FROM tvlo_pch_${kind})
  else()
    target_precompile_headers(${name} REUSE_FROM tvlo_pch_${kind})
  endif()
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
  tvlo_use_pch(${name} "${folder}" engine)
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
  # The tests' folder: tests/<folder>.
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  tvlo_test_options(${name})
  tvlo_use_pch(${name} "${folder}" engine_tests)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
