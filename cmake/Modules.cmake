# How targets are made. engine/<m> is the library qv_<m>; its scriptable headers are bound into
# qv_<m>_lua, which may use qv_script (a later layer). src/ is one library whose sources are
# compiled through their slot copies.
set(QV_BINDGEN ${CMAKE_SOURCE_DIR}/tools/bindgen/bindgen.py)
file(GLOB QV_BINDGEN_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/bindgen/*.py)
set(QV_GEN_DIR ${CMAKE_BINARY_DIR}/gen)
set(QV_PYTHON /usr/bin/python3)

function(qv_engine_module name)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(qv_${name} STATIC ${srcs})
  target_include_directories(qv_${name} PUBLIC ${CMAKE_SOURCE_DIR}/engine)
  target_link_libraries(qv_${name} PUBLIC ${M_DEPS})
endfunction()

# Generated Lua bindings of the given headers, added to target.
function(qv_bind target)
  foreach(h ${ARGN})
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${h})
    set(out ${QV_GEN_DIR}/${rel}.lua.cpp)
    add_custom_command(OUTPUT ${out}
      COMMAND ${QV_PYTHON} ${QV_BINDGEN} bind ${h} -o ${out} --root ${CMAKE_SOURCE_DIR}
              -- "-I$<JOIN:$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>,;-I>"
      DEPENDS ${h} ${QV_BINDGEN_FILES}
      DEPFILE ${out}.d
      COMMENT "Binding ${rel}"
      COMMAND_EXPAND_LISTS VERBATIM)
    target_sources(${target} PRIVATE ${out})
  endforeach()
endfunction()

# The copies of sources with the patch-slot test at each method's opening brace.
function(qv_slot_sources target)
  foreach(s ${ARGN})
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${s})
    set(out ${QV_GEN_DIR}/${rel}.slots.cpp)
    add_custom_command(OUTPUT ${out}
      COMMAND ${QV_PYTHON} ${QV_BINDGEN} slots ${s} -o ${out} --root ${CMAKE_SOURCE_DIR}
              -- "-I$<JOIN:$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>,;-I>"
      DEPENDS ${s} ${QV_BINDGEN_FILES}
      DEPFILE ${out}.d
      COMMENT "Slots ${rel}"
      COMMAND_EXPAND_LISTS VERBATIM)
    target_sources(${target} PRIVATE ${out})
  endforeach()
endfunction()

# Links a library whose objects register themselves at start-up: keep all of them.
function(qv_link_whole target)
  foreach(lib ${ARGN})
    target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
  endforeach()
endfunction()
