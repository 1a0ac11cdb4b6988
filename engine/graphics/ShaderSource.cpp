/*
 * Turns the text of a shader into a ShaderDesc. ParseShader makes a Parser for one text:
 * ExpandStatements first splices in the files of Include statements, then Parse walks the result
 * line by line, splits each into tokens and chooses by the first word, whatever its case. State
 * and Value fill the render state of a pass, while GLSL blocks are gathered as raw lines and go
 * through Expand. Errors found on the way go to Fail, which throws, so no half-read description is
 * returned. ParseQueue stands apart and only reads a queue tag.
 */
#include "graphics/ShaderSource.h"

#include <cstdlib>
#include <sstream>

#include "base/Error.h"

namespace qv {
namespace {

// The keys are lower case because Value lowers a token before looking it up. The lookup does not
// know which setting asks, so a word has one number here; where a stencil operation differs, Value
// must decide first.
const std::map<std::string, int> kWords = {
    // blend factors
    {"zero", 0},
    {"one", 1},
    {"dstcolor", 2},
    {"srccolor", 3},
    {"oneminusdstcolor", 4},
    {"srcalpha", 5},
    {"oneminussrccolor", 6},
    {"dstalpha", 7},
    {"oneminusdstalpha", 8},
    {"srcalphasaturate", 9},
    {"oneminussrcalpha", 10},
    // switches and cull modes
    {"off", 0},
    {"on", 1},
    {"front", 1},
    {"back", 2},
    // comparisons
    {"disabled", 0},
    {"never", 1},
    {"less", 2},
    {"equal", 3},
    {"lequal", 4},
    {"lessequal", 4},
    {"greater", 5},
    {"notequal", 6},
    {"gequal", 7},
    {"greaterequal", 7},
    {"always", 8},
    // stencil operations (zero and invert share the numbers above only by name)
    {"keep", 0},
    {"replace", 2},
    {"incrsat", 3},
    {"decrsat", 4},
    {"invert", 5},
    {"incrwrap", 6},
    {"decrwrap", 7}};

std::string Lower(std::string s) {
    // The cast matters: std::tolower is undefined for negative values, which bytes above 127 have
    // where char is signed.
    for (auto& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Unquote(const std::string& s) {
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
    return s;
}

// Splits on blanks, keeping quoted runs whole.
std::vector<std::string> Tokens(const std::string& line) {
    std::vector<std::string> out;
    std::string cur;
    bool quoted = false;
    for (char c : line) {
        // The quotes stay in the token, so Key="a b" is one token and callers unquote its parts.
        if (c == '"') quoted = !quoted;
        // A carriage return counts as a blank, so CR LF text still matches the exact comparison
        // with ENDGLSL.
        if (!quoted && (c == ' ' || c == '\t' || c == '\r')) {
            if (!cur.empty()) out.push_back(std::move(cur));
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) out.push_back(std::move(cur));
    return out;
}

// Reads one text and is then done, since line_ is never reset. The resolver is held by reference
// and must outlive the parser.
class Parser {
public:
    Parser(const std::string& file, const IncludeResolver& include)
        : file_(file), include_(include) {}

    [[noreturn]] void Fail(const std::string& why) const {
        throw Engine::FormatError("shader " + file_ + ":" + std::to_string(line_) + ": " + why);
    }

    StateValue Value(const std::string& token, bool stencilOp = false) const {
        // [_Cull] gives literal 0 and the id of _Cull; an empty [] is too short and ends as an
        // unknown value.
        if (token.size() > 2 && token.front() == '[' && token.back() == ']')
            return {0, PropertyId(token.substr(1, token.size() - 2))};
        char* end = nullptr;
        long n = std::strtol(token.c_str(), &end, 10);
        // The whole token must be a number: 255 is taken here, while 2x goes on to the word table.
        if (end && *end == '\0' && !token.empty()) return {int(n)};
        std::string w = Lower(token);
        // The table has zero as the blend factor 0, so the stencil operation, 1, has to be caught
        // before the lookup.
        if (stencilOp && w == "zero") return {1};
        if (stencilOp && w == "invert") return {5};
        auto it = kWords.find(w);
        if (it == kWords.end()) Fail("unknown value '" + token + "'");
        return {it->second};
    }

    void Tags(const std::vector<std::string>& t, std::map<std::string, std::string>& out) const {
        for (size_t i = 1; i < t.size(); ++i) {
            // The first = splits, so a value may itself contain one. A repeated key takes the
            // later value.
            auto eq = t[i].find('=');
            if (eq == std::string::npos) Fail("a tag is Key=Value");
            out[Unquote(t[i].substr(0, eq))] = Unquote(t[i].substr(eq + 1));
        }
    }

    void State(const std::vector<std::string>& t, PassDesc& p) const {
        std::string key = Lower(t[0]);
        // Fails on a missing value instead of reading past the tokens.
        auto arg = [&](size_t i) -> const std::string& {
            if (i >= t.size()) Fail(t[0] + " needs a value");
            return t[i];
        };
        if (key == "cull") {
            p.cull = Value(arg(1));
        } else if (key == "zwrite") {
            p.zwrite = Value(arg(1));
        } else if (key == "ztest") {
            p.ztest = Value(arg(1));
        } else if (key == "colormask") {
            std::string m = Lower(arg(1));
            if (m.front() == '[') {
                p.colorMask = Value(arg(1));
            } else {
                // R, G, B and A are the bits 8, 4, 2 and 1, so RGB gives 14 and RGBA 15. Other
                // characters add nothing, which is how 0 gives an empty mask.
                int bits = 0;
                for (char c : m)
                    bits |= c == 'r' ? 8 : c == 'g' ? 4 : c == 'b' ? 2 : c == 'a' ? 1 : 0;
                p.colorMask = {bits};
            }
        } else if (key == "blend") {
            if (Lower(arg(1)) == "off") {
                // Factors one and zero keep only the source colour, so Off needs no flag of its
                // own.
                p.srcBlend = {1};
                p.dstBlend = {0};
            } else {
                p.srcBlend = Value(arg(1));
                p.dstBlend = Value(arg(2));
            }
        } else if (key == "stencil") {
            p.stencil = true;
            // Names and values come in pairs, in any order. A last name without a value fails in
            // arg, and settings not named keep what they had.
            for (size_t i = 1; i < t.size(); i += 2) {
                std::string k = Lower(t[i]);
                const std::string& v = arg(i + 1);
                if (k == "ref")
                    p.stencilRef = Value(v);
                else if (k == "readmask")
                    p.stencilReadMask = Value(v);
                else if (k == "writemask")
                    p.stencilWriteMask = Value(v);
                else if (k == "comp")
                    p.stencilComp = Value(v);
                else if (k == "pass")
                    p.stencilPass = Value(v, true);
                else if (k == "fail")
                    p.stencilFail = Value(v, true);
                else if (k == "zfail")
                    p.stencilZFail = Value(v, true);
                else
                    Fail("unknown stencil setting '" + t[i] + "'");
            }
        } else if (key == "multi_compile") {
            if (t.size() < 2) Fail("multi_compile needs keywords");
            // Each statement adds one set of alternatives. Before the first Pass it lands in the
            // defaults and so reaches every pass of the sub-shader.
            p.multiCompile.emplace_back(t.begin() + 1, t.end());
        } else {
            Fail("unknown statement '" + t[0] + "'");
        }
    }

    std::string Expand(const std::string& code, int depth) const {
        // The pass's own code is depth 0, so sixteen nested files pass and a seventeenth fails.
        // This is also what stops a file that includes itself.
        if (depth > 16) Fail("includes nest more than 16 deep");
        std::istringstream in(code);
        std::string out, l;
        while (std::getline(in, l)) {
            auto t = Tokens(l);
            if (t.size() == 2 && t[0] == "#include") {
                auto text = include_ ? include_(Unquote(t[1])) : std::nullopt;
                if (!text) Fail("no include file " + t[1]);
                out += Expand(*text, depth + 1);
            } else {
                out += l + "\n";
            }
        }
        return out;
    }

    // Statement lines `Include "file"` outside GLSL blocks take the file's statements, so that
    // shaders sharing properties and passes keep them in one place.
    std::string ExpandStatements(const std::string& text, int depth) const {
        if (depth > 16) Fail("includes nest more than 16 deep");
        std::istringstream in(text);
        std::string out, l;
        bool glsl = false;
        while (std::getline(in, l)) {
            auto t = Tokens(l);
            if (!t.empty() && !glsl && t.size() == 2 && Lower(t[0]) == "include") {
                auto part = include_ ? include_(Unquote(t[1])) : std::nullopt;
                if (!part) Fail("no include file " + t[1]);
                out += ExpandStatements(*part, depth + 1);
                continue;
            }
            if (!t.empty() && Lower(t[0]) == "glsl") glsl = true;
            if (t == std::vector<std::string>{"ENDGLSL"}) glsl = false;
            out += l + "\n";
        }
        return out;
    }

    ShaderDesc Parse(const std::string& source) {
        ShaderDesc d;
        const std::string text = ExpandStatements(source, 0);
        std::istringstream in(text);
        std::string l;
        PassDesc defaults;
        // Both point into vectors that may move their elements as they grow, so each is taken
        // again right after its vector gets a new one, and pass is cleared when a new SubShader
        // starts.
        SubShaderDesc* sub = nullptr;
        PassDesc* pass = nullptr;
        while (std::getline(in, l)) {
            ++line_;
            auto t = Tokens(l);
            if (t.empty() || t[0].rfind("//", 0) == 0) continue;
            std::string key = Lower(t[0]);
            if (key == "shader") {
                if (t.size() < 2) Fail("Shader needs a name");
                d.name = Unquote(t[1]);
            } else if (key == "tags") {
                Tags(t, pass ? pass->tags : sub ? sub->tags : d.tags);
            } else if (key == "property") {
                if (t.size() < 3) Fail("Property needs a name and a type");
                PropertyDefault p{PropertyId(t[1]), PropertySet::Kind::Float, {0, 0, 0, 0}, {}};
                std::string type = Lower(t[2]);
                if (type == "texture") {
                    p.kind = PropertySet::Kind::Texture;
                    p.texture = t.size() > 3 ? Lower(Unquote(t[3])) : "white";
                } else {
                    p.kind = type == "float" ? PropertySet::Kind::Float : PropertySet::Kind::Vector;
                    if (type != "float" && type != "vector" && type != "color")
                        Fail("unknown property type '" + t[2] + "'");
                    // Components not given stay 0, so Color 1 1 gives 1, 1, 0, 0; those past the
                    // fourth are ignored.
                    for (size_t i = 3; i < t.size() && i < 7; ++i)
                        p.v[i - 3] = std::strtof(t[i].c_str(), nullptr);
                }
                d.properties.push_back(p);
            } else if (key == "subshader") {
                d.subShaders.emplace_back();
                sub = &d.subShaders.back();
                sub->lod = t.size() > 1 ? std::atoi(t[1].c_str()) : 0;
                pass = nullptr;
                defaults = PassDesc();
            } else if (key == "pass") {
                if (!sub) Fail("Pass outside a SubShader");
                // The pass starts as a copy of the state gathered so far; later statements change
                // this copy and not the defaults.
                sub->passes.push_back(defaults);
                pass = &sub->passes.back();
                pass->name = t.size() > 1 ? Unquote(t[1]) : "";
            } else if (key == "glsl") {
                if (!pass) Fail("GLSL outside a Pass");
                int start = line_;
                std::string code = "#line " + std::to_string(line_ + 1) + "\n";
                bool closed = false;
                while (std::getline(in, l)) {
                    ++line_;
                    if (Tokens(l) == std::vector<std::string>{"ENDGLSL"}) {
                        closed = true;
                        break;
                    }
                    code += l + "\n";
                }
                if (!closed) {
                    // The loop ran to the end of the text, so the line of the opening GLSL is put
                    // back for the message.
                    line_ = start;
                    Fail("GLSL without ENDGLSL");
                }
                pass->code = Expand(code, 0);
            } else {
                if (!sub) Fail("'" + t[0] + "' outside a SubShader");
                State(t, pass ? *pass : defaults);
            }
        }
        if (d.name.empty()) Fail("no Shader name");
        // Even an empty GLSL block leaves its #line in the code, so empty code means that the pass
        // had no block.
        for (auto& s : d.subShaders)
            for (auto& p : s.passes)
                if (p.code.empty()) Fail("a pass of " + d.name + " has no GLSL");
        return d;
    }

private:
    std::string file_;
    const IncludeResolver& include_;
    // Counts from 1 in the text after Include statements are spliced in; it is still 0 while
    // ExpandStatements runs.
    int line_ = 0;
};

}  // namespace

ShaderDesc ParseShader(const std::string& text, const std::string& file,
                       const IncludeResolver& include) {
    return Parser(file, include).Parse(text);
}

int ParseQueue(const std::string& tag, int fallback) {
    static const std::map<std::string, int> names = {{"background", 1000},
                                                     {"geometry", 2000},
                                                     {"alphatest", 2450},
                                                     {"transparent", 3000},
                                                     {"overlay", 4000}};
    // Caught first, because strtol below would read an empty tag as the number 0.
    if (tag.empty()) return fallback;
    // Transparent+10 splits into transparent and +10 and gives 3010; Geometry-5 gives 1995.
    size_t sign = tag.find_first_of("+-");
    std::string base = Lower(tag.substr(0, sign));
    int offset = sign == std::string::npos ? 0 : std::atoi(tag.c_str() + sign);
    if (auto it = names.find(base); it != names.end()) return it->second + offset;
    char* end = nullptr;
    // Reads the whole tag again, sign included, so -5 is a plain number. An unknown name, or text
    // after the digits, gives the fallback.
    long n = std::strtol(tag.c_str(), &end, 10);
    return end && *end == '\0' ? int(n) : fallback;
}

}  // namespace qv
