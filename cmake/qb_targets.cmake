# The project's targets and their layering.
#
# Every library of ours is made by qb_library. Its headers are linked into a folder of its own
# under build/include/ (public ones, and private/ ones in a second folder only it sees), keeping
# their paths below src/, so "chart/chart.h" reads the same everywhere. A target's include path
# then holds its own headers and those of the targets it links, nothing else: an include against
# the layers does not compile. qb_write_layers records the graph for the `layers` test, which
# checks every source file's includes against it.

set(QB_STAGE_DIR ${PROJECT_BINARY_DIR}/include)
set(QB_SRC_DIR ${PROJECT_SOURCE_DIR}/src)

# Warnings, for every target of ours.
function(qb_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(QB_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Links each header of `patterns` (globs in the current folder) into folder/, under its path
# below src/; the files found go into `out`.
function(qb_stage_headers folder out)
  set(found)
  foreach(pattern ${ARGN})
    file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${pattern})
    list(APPEND found ${headers})
  endforeach()
  foreach(header ${found})
    file(RELATIVE_PATH relative ${QB_SRC_DIR} ${header})
    get_filename_component(parent ${folder}/${relative} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${header} ${folder}/${relative} SYMBOLIC)
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# qb_library(name SOURCES a.cpp b.cpp DEPS other libs [HEADERS globs] [PRIVATE_HEADERS globs])
# Headers default to the folder's *.h and private/*.h; PRIVATE_HEADERS NONE for a target that
# shares its folder with another and has no private headers of its own.
function(qb_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;HEADERS;PRIVATE_HEADERS" ${ARGN})
  if(NOT ARG_HEADERS)
    set(ARG_HEADERS *.h)
  endif()
  if(NOT ARG_PRIVATE_HEADERS)
    set(ARG_PRIVATE_HEADERS private/*.h)
  elseif(ARG_PRIVATE_HEADERS STREQUAL "NONE")
    set(ARG_PRIVATE_HEADERS)
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  qb_target_defaults(${name})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  qb_stage_headers(${QB_STAGE_DIR}/${name} public ${ARG_HEADERS})
  qb_stage_headers(${QB_STAGE_DIR}/${name}.private private ${ARG_PRIVATE_HEADERS})
  target_include_directories(${name} PUBLIC ${QB_STAGE_DIR}/${name})
  if(private)
    target_include_directories(${name} PRIVATE ${QB_STAGE_DIR}/${name}.private)
  endif()
  qb_record_target(${name} "${ARG_DEPS}" "${public};${private}")
endfunction()

# A program of ours: its sources, its private headers (headers) and the libraries it links.
function(qb_record_program name headers)
  get_target_property(deps ${name} LINK_LIBRARIES)
  qb_record_target(${name} "${deps}" "${headers}")
endfunction()

# Notes a target's files (sources and headers in src/) and its links for qb_write_layers.
function(qb_record_target name deps headers)
  get_target_property(sources ${name} SOURCES)
  get_target_property(dir ${name} SOURCE_DIR)
  set(files)
  foreach(source ${sources} ${headers})
    if(NOT IS_ABSOLUTE ${source})
      set(source ${dir}/${source})
    endif()
    if(source MATCHES "^${QB_SRC_DIR}/")
      file(RELATIVE_PATH relative ${QB_SRC_DIR} ${source})
      list(APPEND files ${relative})
    endif()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY QB_TARGETS ${name})
  set_property(GLOBAL PROPERTY QB_FILES_${name} ${files})
  set_property(GLOBAL PROPERTY QB_DEPS_${name} ${deps})
  set(public ${headers})
  list(FILTER public EXCLUDE REGEX "/private/")
  set(publicRelative)
  foreach(header ${public})
    file(RELATIVE_PATH relative ${QB_SRC_DIR} ${header})
    list(APPEND publicRelative ${relative})
  endforeach()
  set_property(GLOBAL PROPERTY QB_PUBLIC_${name} ${publicRelative})
endfunction()

# Writes build/layers.txt: per target of ours, one line "target: deps of ours" and one line per
# file "  file". The layers test reads it.
function(qb_write_layers)
  get_property(targets GLOBAL PROPERTY QB_TARGETS)
  set(text "")
  foreach(name ${targets})
    get_property(deps GLOBAL PROPERTY QB_DEPS_${name})
    set(ours)
    foreach(dep ${deps})
      if(dep IN_LIST targets)
        list(APPEND ours ${dep})
      endif()
    endforeach()
    get_property(files GLOBAL PROPERTY QB_FILES_${name})
    get_property(public GLOBAL PROPERTY QB_PUBLIC_${name})
    list(JOIN ours " " oursText)
    string(APPEND text "target ${name}: ${oursText}\n")
    foreach(file ${files})
      if(file IN_LIST public)
        string(APPEND text "public ${file}\n")
      else()
        string(APPEND text "file ${file}\n")
      endif()
    endforeach()
  endforeach()
  file(WRITE ${PROJECT_BINARY_DIR}/layers.txt "${text}")
endfunction()
