# Compiles every file under a folder into a static library that answers
# engine::FindEmbeddedFile(name) with the file's bytes; name is the path relative to the folder.
function(fistfall_embed_data target folder)
  file(GLOB_RECURSE data_files CONFIGURE_DEPENDS ${folder}/*.json)
  set(output ${CMAKE_BINARY_DIR}/generated/EmbeddedFiles.cpp)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DFOLDER=${folder} -DOUTPUT=${output} -P ${CMAKE_SOURCE_DIR}/cmake/EmbedDataScript.cmake
    DEPENDS ${data_files} ${CMAKE_SOURCE_DIR}/cmake/EmbedDataScript.cmake
    COMMENT "Embedding data files"
    VERBATIM)
  add_library(${target} STATIC ${output})
endfunction()
