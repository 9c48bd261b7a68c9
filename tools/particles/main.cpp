// Compiles the readable particle sources (content/particles/*.json) into the binary particle files
// of the resource pack.
//
//   quillory_particlegen <source folder> <pack folder>
//
// "<name>.json" becomes "<pack>/Particle/<name>" ("statistics.qvp.json" -> "Particle/statistics.qvp").
// A source is one JSON object: any parameter of the file header by its member name (values not
// given keep the engine's defaults), the tables "emitterSegments" [[x1, y1, x2, y2], ...],
// "collisionSegments" [[x1, y1, x2, y2], ...] or [[x1, y1, x2, y2, nx, ny], ...] and
// "velocityKeys" [[duration, vx, vy], ...], and an optional "comment". The table counts of the
// header come from the table lengths. Every fault is reported with its file and place; the tool
// then exits 1 and writes nothing for the faulty files.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/particles/ParticleImpl.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using ZQ::HGENS::CParticleCollisionSegment;
using ZQ::HGENS::CParticleEmitterSegment;
using ZQ::HGENS::CParticleFileHeader;
using ZQ::HGENS::CParticleVelocityKey;
using ZQ::HGENS::CQVParticleImpl;

struct CFloatField {
    const char* name;
    float CParticleFileHeader::*member;
};
struct CIntField {
    const char* name;
    int32_t CParticleFileHeader::*member;
};

#define QP_FIELD(name) \
    { #name, &CParticleFileHeader::name }
constexpr CFloatField kFloatFields[] = {
    QP_FIELD(velA),         QP_FIELD(velB),     QP_FIELD(velC),           QP_FIELD(velD),
    QP_FIELD(velE),         QP_FIELD(velF),     QP_FIELD(bounce),         QP_FIELD(startVx),
    QP_FIELD(startVy),      QP_FIELD(spreadX),  QP_FIELD(spreadY),        QP_FIELD(lifeMin),
    QP_FIELD(lifeMax),      QP_FIELD(emitterX), QP_FIELD(emitterY),       QP_FIELD(sizeMin),
    QP_FIELD(sizeMax),      QP_FIELD(endSize),  QP_FIELD(colorVariation), QP_FIELD(startR),
    QP_FIELD(startG),       QP_FIELD(startB),   QP_FIELD(startA),         QP_FIELD(endR),
    QP_FIELD(endG),         QP_FIELD(endB),     QP_FIELD(endA),           QP_FIELD(alphaWave),
    QP_FIELD(jitterVx),     QP_FIELD(jitterVy), QP_FIELD(jitterSize),     QP_FIELD(rate),
    QP_FIELD(emitterAngle),
};
// The table counts are not here: they follow from the tables.
constexpr CIntField kIntFields[] = {
    QP_FIELD(blend),
    QP_FIELD(unused132),
    QP_FIELD(emitterShape),
    QP_FIELD(spreadShape),
};
#undef QP_FIELD
// Every 32-bit field of the header is a key, except the three counts.
static_assert((std::size(kFloatFields) + std::size(kIntFields) + 3) * 4 == sizeof(CParticleFileHeader));

class CCompiler {
public:
    int Errors() const { return m_errors; }

    void Fail(const std::string& where, const std::string& message) {
        std::fprintf(stderr, "particlegen: %s: %s\n", where.c_str(), message.c_str());
        ++m_errors;
    }

    // Compiles one source; false (and reported) on any fault.
    bool Compile(const fs::path& source, std::vector<unsigned char>& out) {
        const int before = m_errors;
        const std::string file = source.filename().string();
        std::ifstream in(source, std::ios::binary);
        if (!in) {
            Fail(file, "cannot open");
            return false;
        }
        std::stringstream text;
        text << in.rdbuf();
        const json root = json::parse(text.str(), nullptr, false);
        if (root.is_discarded()) {
            Fail(file, "not valid JSON");
            return false;
        }
        if (!root.is_object()) {
            Fail(file, "the top level must be an object");
            return false;
        }

        CParticleFileHeader header = ZQ::HGENS::DefaultParticleHeader();
        std::vector<CParticleEmitterSegment> emitters;
        std::vector<CParticleCollisionSegment> collisions;
        std::vector<CParticleVelocityKey> keys;
        for (auto it = root.begin(); it != root.end(); ++it) {
            const std::string& key = it.key();
            const std::string at = file + ": " + key;
            if (key == "comment") {
                if (!it->is_string()) Fail(at, "expected a string");
            } else if (key == "emitterSegments") {
                ReadEmitters(*it, at, emitters);
            } else if (key == "collisionSegments") {
                ReadCollisions(*it, at, collisions);
            } else if (key == "velocityKeys") {
                ReadKeys(*it, at, keys);
            } else if (!SetField(header, key, *it, at)) {
                Fail(at, "unknown key \"" + key + "\"");
            }
        }
        if (m_errors != before) return false;

        header.emitterSegmentCount = static_cast<int32_t>(emitters.size());
        header.collisionSegmentCount = static_cast<int32_t>(collisions.size());
        header.velocityKeyCount = static_cast<int32_t>(keys.size());
        out.clear();
        AppendWords(out, &header, sizeof(header));
        for (const auto& r : emitters)
            AppendWords(out, &r, sizeof(r));
        for (const auto& r : collisions)
            AppendWords(out, &r, sizeof(r));
        for (const auto& r : keys)
            AppendWords(out, &r, sizeof(r));
        return true;
    }

private:
    // The records are made of 32-bit words only; each is written little-endian.
    static void AppendWords(std::vector<unsigned char>& out, const void* record, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(record);
        for (size_t i = 0; i + 4 <= size; i += 4) {
            uint32_t word;
            std::memcpy(&word, bytes + i, 4);
            for (int b = 0; b < 4; ++b)
                out.push_back(static_cast<unsigned char>(word >> (8 * b)));
        }
    }

    bool ToFloat(const json& value, const std::string& where, float& out) {
        if (!value.is_number()) {
            Fail(where, "expected a number");
            return false;
        }
        const double v = value.get<double>();
        if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) {
            Fail(where, "number out of range");
            return false;
        }
        out = static_cast<float>(v);
        return true;
    }

    bool ToInt(const json& value, const std::string& where, int32_t& out) {
        if (value.is_number_integer()) {
            const int64_t v = value.is_number_unsigned()
                                  ? static_cast<int64_t>(std::min<uint64_t>(value.get<uint64_t>(), INT64_MAX))
                                  : value.get<int64_t>();
            if (v >= INT32_MIN && v <= INT32_MAX) {
                out = static_cast<int32_t>(v);
                return true;
            }
        }
        Fail(where, "expected a 32-bit integer");
        return false;
    }

    // False when key names no header field.
    bool SetField(CParticleFileHeader& header, const std::string& key, const json& value,
                  const std::string& where) {
        for (const CFloatField& f : kFloatFields)
            if (key == f.name) {
                ToFloat(value, where, header.*f.member);
                return true;
            }
        for (const CIntField& f : kIntFields)
            if (key == f.name) {
                ToInt(value, where, header.*f.member);
                return true;
            }
        return false;
    }

    // The rows of a table: each an array of one of the given lengths, of numbers. False when the
    // table itself is unusable; bad rows are reported and left out of rows.
    bool Rows(const json& table, const std::string& where, size_t length, size_t altLength, const char* shape,
              std::vector<std::vector<float>>& rows) {
        if (!table.is_array()) {
            Fail(where, "expected an array");
            return false;
        }
        if (table.size() > static_cast<size_t>(CQVParticleImpl::kMaxRecords)) {
            Fail(where, std::to_string(table.size()) + " records, at most " +
                            std::to_string(CQVParticleImpl::kMaxRecords) + " fit");
            return false;
        }
        for (size_t i = 0; i < table.size(); ++i) {
            const std::string at = where + "[" + std::to_string(i) + "]";
            const json& row = table[i];
            if (!row.is_array() || (row.size() != length && row.size() != altLength)) {
                Fail(at, std::string("expected ") + shape);
                continue;
            }
            std::vector<float> values(row.size());
            bool ok = true;
            for (size_t k = 0; k < row.size(); ++k)
                ok = ToFloat(row[k], at, values[k]) && ok;
            if (ok) rows.push_back(std::move(values));
        }
        return true;
    }

    void ReadEmitters(const json& table, const std::string& where,
                      std::vector<CParticleEmitterSegment>& out) {
        std::vector<std::vector<float>> rows;
        if (!Rows(table, where, 4, 4, "[x1, y1, x2, y2]", rows)) return;
        for (const auto& r : rows)
            out.push_back({r[0], r[1], r[2], r[3], {0, 0}});
    }

    void ReadCollisions(const json& table, const std::string& where,
                        std::vector<CParticleCollisionSegment>& out) {
        std::vector<std::vector<float>> rows;
        if (!Rows(table, where, 4, 6, "[x1, y1, x2, y2] or [x1, y1, x2, y2, nx, ny]", rows)) return;
        for (size_t i = 0; i < rows.size(); ++i) {
            const auto& r = rows[i];
            const std::string at = where + "[" + std::to_string(i) + "]";
            const float dx = r[2] - r[0], dy = r[3] - r[1];
            if (dx == 0.0f && dy == 0.0f) {
                Fail(at, "zero-length segment");
                continue;
            }
            // The reflection needs a unit normal; by default the one on the left of x1,y1 -> x2,y2
            // on screen (y down), so a segment drawn left to right has its normal pointing up.
            float nx = dy, ny = -dx;
            if (r.size() == 6) {
                nx = r[4];
                ny = r[5];
            }
            const float length = std::hypot(nx, ny);
            if (!(length > 0.0f)) {
                Fail(at, "zero-length normal");
                continue;
            }
            out.push_back({r[0], r[1], r[2], r[3], nx / length, ny / length});
        }
    }

    void ReadKeys(const json& table, const std::string& where, std::vector<CParticleVelocityKey>& out) {
        std::vector<std::vector<float>> rows;
        if (!Rows(table, where, 3, 3, "[duration, vx, vy]", rows)) return;
        for (const auto& r : rows)
            out.push_back({{0.0f, 0.0f}, r[0], r[1], r[2]});
    }

    int m_errors = 0;
};

bool WriteFile(const fs::path& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: quillory_particlegen <source folder> <pack folder>\n");
        return 2;
    }
    const fs::path sourceDir = argv[1];
    const fs::path outDir = fs::path(argv[2]) / "Particle";
    std::error_code ec;
    std::vector<fs::path> sources;
    for (const auto& entry : fs::directory_iterator(sourceDir, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") sources.push_back(entry.path());
    if (ec) {
        std::fprintf(stderr, "particlegen: %s: cannot read the folder\n", sourceDir.string().c_str());
        return 1;
    }
    std::sort(sources.begin(), sources.end());
    fs::create_directories(outDir, ec);
    if (ec) {
        std::fprintf(stderr, "particlegen: %s: cannot create the folder\n", outDir.string().c_str());
        return 1;
    }

    CCompiler compiler;
    for (const fs::path& source : sources) {
        const std::string name = source.stem().string();
        std::vector<unsigned char> bytes;
        if (!compiler.Compile(source, bytes)) continue;
        if (!WriteFile(outDir / name, bytes)) compiler.Fail((outDir / name).string(), "cannot write");
    }
    if (compiler.Errors() > 0) {
        std::fprintf(stderr, "particlegen: %d error(s)\n", compiler.Errors());
        return 1;
    }
    return 0;
}
