# Script mode: writes OUTPUT, a C++ file holding every JSON file of FOLDER as a byte array.
file(GLOB_RECURSE data_files RELATIVE ${FOLDER} ${FOLDER}/*.json)
list(SORT data_files)
set(arrays "")
set(entries "")
set(index 0)
foreach(name IN LISTS data_files)
  file(READ ${FOLDER}/${name} hex HEX)
  string(LENGTH "${hex}" hex_length)
  math(EXPR size "${hex_length} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  string(APPEND arrays "const char file${index}[] = {${bytes} '\\0'};\n")
  string(APPEND entries "    {\"${name}\", std::string_view(file${index}, ${size})},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE ${OUTPUT}.tmp
"// Generated from data/ by cmake/EmbedDataScript.cmake; do not edit.
#include \"engine/assets/EmbeddedFiles.h\"

#include <array>
#include <utility>

namespace {
${arrays}
const std::pair<std::string_view, std::string_view> files[] = {
${entries}    {\"\", std::string_view()},
};
}  // namespace

namespace engine {
std::optional<std::string_view> FindEmbeddedFile(std::string_view name) {
  for (const auto& [fileName, bytes] : files) {
    if (!fileName.empty() && fileName == name) return bytes;
  }
  return std::nullopt;
}
}  // namespace engine
")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
