/*
 * Turns the bytes of a navigation file into a NavMeshFile and back. Parse moves one Reader from
 * front to back and checks each table while loading it; the vertices have to come first, because
 * ReadPolygon tests corners and area against them. Write puts out the same fields in the same
 * order through Put, so a change of layout has to be made on both sides.
 */
#include "navigation/NavMeshFile.h"

#include <cmath>
#include <cstring>
#include <string>

#include "base/Error.h"

namespace Engine {
namespace {

constexpr char Magic[4] = {'Q', 'V', 'N', 'M'};

class Reader {
public:
    explicit Reader(qv::ByteView bytes) : bytes_(bytes) {}

    template <typename T>
    T Read() {
        // Copied rather than cast, since at_ need not be aligned for T: a polygon with 3 corners
        // takes 10 bytes. The value keeps the host's byte order, which matches the format on a
        // little-endian machine.
        Need(sizeof(T));
        T value;
        std::memcpy(&value, bytes_.data() + at_, sizeof(T));
        at_ += sizeof(T);
        return value;
    }
    // A count of items of the given size that must all be there.
    uint32_t Count(size_t itemSize) {
        auto n = Read<uint32_t>();
        // Dividing the remaining bytes avoids the overflow that n * itemSize could give. With 30
        // bytes left and items of 12, a count of 2 passes and 3 fails, so the caller's resize is
        // bounded by the input.
        if (n > (bytes_.size() - at_) / itemSize) Fail("a count runs past the end");
        return n;
    }
    void Floats(std::vector<float>& out, uint32_t n) {
        out.resize(n);
        for (auto& f : out) {
            f = Read<float>();
            // Tested before the range, because a NaN compares false with everything and would pass
            // the next check.
            if (!std::isfinite(f)) Fail("a coordinate is not finite");
            if (std::fabs(f) > NavMeshFile::MaxCoordinate) Fail("a coordinate is beyond 1e15");
        }
    }
    bool AtEnd() const { return at_ == bytes_.size(); }
    [[noreturn]] static void Fail(const std::string& why) {
        throw FormatError("navigation file: " + why);
    }

private:
    void Need(size_t n) {
        // The subtraction cannot wrap: at_ moves only after this check has passed, so it never
        // exceeds the size.
        if (bytes_.size() - at_ < n) Fail("truncated");
    }
    qv::ByteView bytes_;
    size_t at_ = 0;
};

template <typename T>
void Put(qv::Bytes& out, T value) {
    auto at = out.size();
    out.resize(at + sizeof(T));
    std::memcpy(out.data() + at, &value, sizeof(T));
}

// Twice the signed area of the polygon on the ground plane.
float GroundArea(const std::vector<float>& v, const std::vector<uint16_t>& c) {
    // Shoelace sum over x and z, with y ignored. j trails i and starts at the last corner, which
    // closes the outline. The (x, z) corners (0,0), (1,0), (0,1) add 0 + 0 + 1 = 1, twice the area
    // of 0.5; the opposite winding gives -1.
    float a = 0;
    for (size_t i = 0, j = c.size() - 1; i < c.size(); j = i++)
        a += v[c[j] * 3] * v[c[i] * 3 + 2] - v[c[i] * 3] * v[c[j] * 3 + 2];
    return a;
}

NavPolygon ReadPolygon(Reader& r, size_t vertexCount, const std::vector<float>& vertices) {
    NavPolygon p;
    auto n = r.Read<uint8_t>();
    if (n < 3 || n > NavMeshFile::MaxCorners) Reader::Fail("a polygon has 3 to 6 corners");
    p.area = r.Read<uint8_t>();
    if (p.area > NavMeshFile::MaxAreaKind) Reader::Fail("an area kind is above 127");
    p.flags = r.Read<uint16_t>();
    p.corners.resize(n);
    for (auto& c : p.corners) {
        c = r.Read<uint16_t>();
        if (c >= vertexCount) Reader::Fail("a polygon corner is out of range");
    }
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            if (p.corners[i] == p.corners[j]) Reader::Fail("a polygon repeats a corner");
    // Either winding is accepted. The negated comparison also refuses a NaN.
    if (!(std::fabs(GroundArea(vertices, p.corners)) > 1e-12f))
        Reader::Fail("a polygon has no area");
    return p;
}

}  // namespace

NavMeshFile NavMeshFile::Parse(qv::ByteView bytes) {
    Reader r(bytes);
    char magic[4];
    for (auto& m : magic) m = char(r.Read<uint8_t>());
    if (std::memcmp(magic, Magic, 4) != 0) Reader::Fail("not a navigation file");
    if (r.Read<uint32_t>() != Version) Reader::Fail("unknown version");
    NavMeshFile f;
    auto nv = r.Count(12);
    // Corners are 16-bit, and at this limit the highest valid index is 65534.
    if (nv > 0xFFFF) Reader::Fail("more than 65535 vertices");
    r.Floats(f.vertices, nv * 3);
    // The smallest polygon: 4 bytes of header and three 2-byte corners. Larger ones are caught by
    // Read when bytes run out.
    auto np = r.Count(4 + 3 * 2);
    if (np > 0x7FFF) Reader::Fail("more than 32767 polygons");
    f.polygons.reserve(np);
    for (uint32_t i = 0; i < np; ++i) f.polygons.push_back(ReadPolygon(r, nv, f.vertices));
    auto gv = r.Count(12);
    r.Floats(f.geometryVertices, gv * 3);
    auto gt = r.Count(12);
    f.geometryTriangles.resize(size_t(gt) * 3);
    for (auto& t : f.geometryTriangles) {
        t = r.Read<uint32_t>();
        if (t >= gv) Reader::Fail("a triangle corner is out of range");
    }
    if (!r.AtEnd()) Reader::Fail("bytes after the end");
    return f;
}

qv::Bytes NavMeshFile::Write() const {
    qv::Bytes out(Magic, Magic + 4);
    Put(out, Version);
    Put(out, uint32_t(vertices.size() / 3));
    // Whole vertices only, to agree with the count just written: 7 floats give a count of 2 and 6
    // floats.
    for (size_t i = 0; i < vertices.size() / 3 * 3; ++i) Put(out, vertices[i]);
    Put(out, uint32_t(polygons.size()));
    for (auto& p : polygons) {
        Put(out, uint8_t(p.corners.size()));
        Put(out, p.area);
        Put(out, p.flags);
        for (auto c : p.corners) Put(out, c);
    }
    Put(out, uint32_t(geometryVertices.size() / 3));
    for (size_t i = 0; i < geometryVertices.size() / 3 * 3; ++i) Put(out, geometryVertices[i]);
    Put(out, uint32_t(geometryTriangles.size() / 3));
    for (size_t i = 0; i < geometryTriangles.size() / 3 * 3; ++i) Put(out, geometryTriangles[i]);
    return out;
}

}  // namespace Engine
