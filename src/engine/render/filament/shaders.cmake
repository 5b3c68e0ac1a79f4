# Compiles the .mat files of a folder with matc and links the results into a target.
#
# Three words in a .mat file are filled in first:
#   @FRAME_PARAMETERS@  the parameters that common.glsl reads
#   @BLENDING@          each blend mode in turn; the results are named <file>.<mode>
#   @LAMPS@             nothing, and then "#define LAMPS" in a second shader named <file>_lamps

find_program(KELVARA_MATC matc REQUIRED)

function(kelvara_compile_shader source name BLENDING)
  set(FRAME_PARAMETERS "{ type : float4, name : eye }, { type : float4, name : fog }")
  configure_file(${source} shaders/${name}.mat @ONLY)
  set(base ${CMAKE_CURRENT_BINARY_DIR}/shaders/${name})
  add_custom_command(OUTPUT ${base}.filamat
    COMMAND ${KELVARA_MATC} --api opengl --platform desktop --variant-filter=vsm,fog
      --output ${base}.filamat ${base}.mat
    DEPENDS ${base}.mat ${includes}
    COMMENT "Compiling shader ${name}" VERBATIM)

  string(MAKE_C_IDENTIFIER ${name} symbol)
  set(packages ${packages} ${base}.filamat PARENT_SCOPE)
  set(EMBEDDED "${EMBEDDED}EMBED(${symbol}, \"${base}.filamat\")\n" PARENT_SCOPE)
  set(LISTED "${LISTED}      {\"${name}\", {${symbol}_begin, ${symbol}_end}},\n" PARENT_SCOPE)
endfunction()

function(kelvara_embed_shaders target folder)
  file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/shaders)
  file(GLOB includes CONFIGURE_DEPENDS ${folder}/*.glsl)
  foreach(include IN LISTS includes)
    configure_file(${include} shaders/ COPYONLY)
  endforeach()

  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.mat)
  foreach(source IN LISTS sources)
    cmake_path(GET source STEM name)
    file(READ ${source} text)
    # A shader with @LAMPS@ comes twice: as it is, and with LAMPS defined as <name>_lamps, so
    # that a picture with no lamp lit pays nothing for them.
    set(variants ${name})
    if(text MATCHES "@LAMPS@")
      list(APPEND variants ${name}_lamps)
    endif()
    foreach(variant IN LISTS variants)
      set(LAMPS "// no lamps")
      if(variant MATCHES "_lamps$")
        set(LAMPS "#define LAMPS")
      endif()
      if(text MATCHES "@BLENDING@")
        foreach(mode opaque masked transparent add)
          kelvara_compile_shader(${source} ${variant}.${mode} ${mode})
        endforeach()
      else()
        kelvara_compile_shader(${source} ${variant} "")
      endif()
    endforeach()
  endforeach()

  # A compiler cache does not look into embedded files, so the table itself must change with them.
  foreach(source IN LISTS sources includes CMAKE_CURRENT_FUNCTION_LIST_FILE)
    file(READ ${source} text)
    string(SHA1 FINGERPRINT "${FINGERPRINT}${text}")
  endforeach()

  set(table ${CMAKE_CURRENT_BINARY_DIR}/shader_packages.cpp)
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/shader_packages.cpp.in ${table} @ONLY)
  set_source_files_properties(${table} PROPERTIES
    OBJECT_DEPENDS "${packages}" SKIP_PRECOMPILE_HEADERS ON)
  target_sources(${target} PRIVATE ${table})
endfunction()
