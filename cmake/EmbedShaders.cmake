# Writes OUT: the files of FILES as (name, text) pairs for qv::BuiltinShaderFiles.
list(SORT FILES)
set(body "")
foreach(f ${FILES})
  get_filename_component(name ${f} NAME)
  file(READ ${f} text)
  string(APPEND body "        {\"${name}\", R\"qvshader(${text})qvshader\"},\n")
endforeach()
file(WRITE ${OUT}.tmp "#include \"graphics/BuiltinShaders.h\"

namespace qv {

const std::vector<std::pair<std::string, std::string>>& BuiltinShaderFiles() {
    static const std::vector<std::pair<std::string, std::string>> files = {
${body}    };
    return files;
}

}  // namespace qv
")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
