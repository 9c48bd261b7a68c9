/*
 * Builds a decoration round's room from its level grid. Two corner cells marked in the grid fix
 * the floor, the other two corners are derived from them, and all four are projected to screen
 * points. A floor and two walls are made as textured quads and added to the scene as drawables;
 * each quad repeats its texture a number of times worked out from its edge lengths and the
 * texture's size. Later texture changes only retexture the existing quads, and the destructor
 * takes them out of the scene.
 */
#include "rounds/decor/DecorRoom.h"

#include <cmath>
#include <utility>

#include "framework/resource/Texture.h"
#include "game/LevelTable.h"
#include "platform/Log.h"
#include "rounds/base/EngineCalls.h"

using ZQ::THolder;
using ZQ::TPoint;

namespace {

// Cells per grid row. Index i lies in column i % 50 + 1 and row i / 50 + 1, so index 123 is cell
// (24, 3).
constexpr int32_t kGridSize = 50;
constexpr int32_t kCornerCode = 1;
// The tiling treats a 128 px texture as 102 px: the pictures were drawn with a margin.
constexpr int kTileMarginSize = 128;
constexpr float kTileMarginUsed = 102.0f;

float Distance(const TPoint<int>& a, const TPoint<int>& b) {
    const float dx = static_cast<float>(b.x - a.x);
    const float dy = static_cast<float>(b.y - a.y);
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

// The default 8 x 4 tiling is written into the texture coordinates first, so a texture with no
// size keeps it. Vertex 0 to 3 runs along U and vertex 2 to 3 along V, which is why SetTexture
// uses those two lengths.
CRoomSurface::CRoomSurface(const char* texture, const TPoint<int> (&corners)[4]) {
    m_rect = ZQ::CRect{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    m_lengthP0P3 = Distance(corners[0], corners[3]);
    m_lengthP2P3 = Distance(corners[2], corners[3]);
    for (int i = 0; i < 4; ++i) {
        m_quad.v[i].x = static_cast<float>(corners[i].x);
        m_quad.v[i].y = static_cast<float>(corners[i].y);
        m_quad.v[i].z = 0.0f;
        m_quad.v[i].col = m_color;
        m_quad.v[i].tx = 0.0f;
        m_quad.v[i].ty = 0.0f;
    }
    m_quad.blend = BLEND_DEFAULT;
    m_quad.v[1].ty = m_tilesV;
    m_quad.v[2].tx = m_tilesU;
    m_quad.v[2].ty = m_tilesV;
    m_quad.v[3].tx = m_tilesU;
    SetTexture(texture);
}

// A successful query adds a reference for the caller.
bool CRoomSurface::QueryInterface(const int& iid, void** out) {
    if (iid == ZQ::IID_BASE) {
        *out = static_cast<ZQ::IBase*>(this);
    } else if (iid == ZQ::IID_DRAWABLE) {
        *out = static_cast<ZQ::IDrawable*>(this);
    } else {
        *out = nullptr;
        return false;
    }
    AddRef();
    return true;
}

void CRoomSurface::SetColor(uint32_t argb) {
    m_color = argb;
    for (hgeVertex& vertex : m_quad.v)
        vertex.col = argb;
}

// For example, a 128 px texture counts as 102 px, so a 204 px V edge gives 2 tiles and a 306 px U
// edge gives 3. When V is shorter than one tile, V is held at one tile and U is divided by the
// ratio so the tiles keep their shape: a 51 px V edge makes r 0.5, and the 306 px edge then gets 6
// tiles. A V edge of length zero falls back to the plain width.
void CRoomSurface::SetTexture(const char* name) {
    const HTEXTURE texture = name ? ZQ::HGENS::CResourceCache::Instance()->GetTexture(name) : 0;
    m_quad.tex = texture;
    int w = 0;
    int h = 0;
    if (!GetTextureSize(texture, false, w, h)) {
        // Dividing by a size of 0 would give endless tiles: keep the tiling there is.
        ZQ::Platform::Log("Room surface texture \"%s\" has no size; tiling kept", name ? name : "");
        return;
    }
    const float tw = w == kTileMarginSize ? kTileMarginUsed : static_cast<float>(w);
    const float th = h == kTileMarginSize ? kTileMarginUsed : static_cast<float>(h);
    const float r = m_lengthP2P3 / th;
    m_tilesV = std::fmax(std::fabs(r), 1.0f);
    float u = 0.0f;
    if (r < 1.0f && r != 0.0f)
        u = std::fabs(m_lengthP0P3 / (tw * r));
    else
        u = std::fabs(m_lengthP0P3 / tw);
    m_tilesU = std::fmax(u, 1.0f);
    m_quad.v[1].ty = m_tilesV;
    m_quad.v[2].tx = m_tilesU;
    m_quad.v[2].ty = m_tilesV;
    m_quad.v[3].tx = m_tilesU;
}

void CRoomSurface::Render() {
    if (!m_shown) return;
    RenderWrappedQuad(m_quad);
}

THolder<CRoomSurface> CreateRoomSurface(const char* texture, int x0, int y0, int x1, int y1, int x2, int y2,
                                        int x3, int y3) {
    const TPoint<int> corners[4] = {{x0, y0}, {x1, y1}, {x2, y2}, {x3, y3}};
    return THolder<CRoomSurface>(new CRoomSurface(texture, corners));
}

// Each surface is taken out of the scene before its holder is dropped.
CDecorRoom::~CDecorRoom() {
    DropSurface(m_floor);
    DropSurface(m_leftWall);
    DropSurface(m_rightWall);
}

void CDecorRoom::DropSurface(THolder<CRoomSurface>& surface) {
    if (surface && m_scene)
        m_scene->RemoveDrawable(ZQ::TDrawablePtr(static_cast<ZQ::IDrawable*>(surface.Get())));
    surface.Reset();
}

// Both lists are cleared first, so a failed call leaves no corners and BuildSurfaces then draws
// nothing. The first two code-1 cells in row order are used and any further ones are ignored; the
// other two corners swap their rows and columns. For the projection, grid points (400,100) and
// (1400,600) give half sizes of 20 and 10, so cell (3,5) maps to ((3-5)*20+400, (3+5)*10+100) =
// (360, 180).
bool CDecorRoom::ComputeCorners(const std::string& levelName) {
    m_screenCorners.clear();
    m_cornerCells.clear();
    auto it = LevelTable.find(levelName);
    if (it == LevelTable.end()) {
        ZQ::Platform::Log("Decor room: no level \"%s\"", levelName.c_str());
        return false;
    }
    const CLevelData& level = it->second;
    for (size_t i = 0; i < level.gridCells.size() && m_cornerCells.size() < 2; ++i) {
        if (level.gridCells[i] != kCornerCode) continue;
        const int32_t index = static_cast<int32_t>(i);
        m_cornerCells.emplace_back(index % kGridSize + 1, index / kGridSize + 1);
    }
    if (m_cornerCells.size() < 2 || level.gridPoints.size() < 2) {
        ZQ::Platform::Log("Decor room \"%s\": needs two corner cells and two grid points; no room built",
                          levelName.c_str());
        m_cornerCells.clear();
        return false;
    }
    const TPoint<int> c0 = m_cornerCells[0];
    const TPoint<int> c1 = m_cornerCells[1];
    m_cornerCells.emplace_back(c1.x, c0.y);
    m_cornerCells.emplace_back(c0.x, c1.y);
    const TPoint<float> origin = level.gridPoints[0];
    const float halfWidth = (level.gridPoints[1].x - origin.x) / static_cast<float>(kGridSize);
    const float halfHeight = (level.gridPoints[1].y - origin.y) / static_cast<float>(kGridSize);
    for (const TPoint<int>& cell : m_cornerCells) {
        const float x = static_cast<float>(cell.x - cell.y) * halfWidth + origin.x;
        const float y = static_cast<float>(cell.x + cell.y) * halfHeight + origin.y;
        m_screenCorners.emplace_back(static_cast<int>(x), static_cast<int>(y));
    }
    return true;
}

// The floor name is stored without building anything. The wall call then builds both surfaces at
// once, but only if the wall name differs from the stored one. A failed corner search leaves fewer
// than four screen corners, so nothing is built.
void CDecorRoom::Build(const std::string& levelName, THolder<ZQ::IScene> scene, int wallHeight) {
    m_wallHeight = wallHeight;
    m_scene = std::move(scene);
    ComputeCorners(levelName);
    SetFloorTexture(m_initialFloorName, false);
    SetWallTexture(m_initialWallName, true);
}

// The two cells are the first two found in grid order; they are not compared with each other.
bool CDecorRoom::GetFloorCorners(TPoint<int>& minimum, TPoint<int>& maximum) const {
    if (m_cornerCells.size() < 2) return false;
    minimum = m_cornerCells[0];
    maximum = m_cornerCells[1];
    return true;
}

void CDecorRoom::SetFloorTexture(const std::string& name, bool rebuild) {
    const bool changed = name != m_floorTextureName;
    m_floorTextureName = name;
    if (rebuild && changed) BuildSurfaces();
}

void CDecorRoom::SetWallTexture(const std::string& name, bool rebuild) {
    const bool changed = name != m_wallTextureName;
    m_wallTextureName = name;
    if (rebuild && changed) BuildSurfaces();
}

// Corners 0 and 1 are the cells found in the grid, and 2 and 3 are the derived ones. Both walls
// rise h pixels up the screen from corner 0, one along edge 0–3 and one along edge 0–2, so U runs
// along each wall and V runs up it. An existing surface keeps its corners and only takes the new
// texture.
void CDecorRoom::BuildSurfaces() {
    if (m_screenCorners.size() < 4) return;
    const TPoint<int>& c0 = m_screenCorners[0];
    const TPoint<int>& c1 = m_screenCorners[1];
    const TPoint<int>& c2 = m_screenCorners[2];
    const TPoint<int>& c3 = m_screenCorners[3];
    const int h = m_wallHeight;
    auto add = [this](const THolder<CRoomSurface>& surface) {
        if (m_scene) m_scene->AddDrawable(ZQ::TDrawablePtr(static_cast<ZQ::IDrawable*>(surface.Get())));
    };
    if (m_floor) {
        m_floor->SetTexture(m_floorTextureName.c_str());
    } else {
        m_floor =
            CreateRoomSurface(m_floorTextureName.c_str(), c3.x, c3.y, c1.x, c1.y, c2.x, c2.y, c0.x, c0.y);
        add(m_floor);
    }
    if (m_leftWall) {
        m_leftWall->SetTexture(m_wallTextureName.c_str());
    } else {
        m_leftWall = CreateRoomSurface(m_wallTextureName.c_str(), c0.x, c0.y - h, c0.x, c0.y, c3.x, c3.y,
                                       c3.x, c3.y - h);
        // The left wall is a shade darker, as if lit from the right.
        m_leftWall->SetColor(kLeftWallTint);
        add(m_leftWall);
    }
    if (m_rightWall) {
        m_rightWall->SetTexture(m_wallTextureName.c_str());
    } else {
        m_rightWall = CreateRoomSurface(m_wallTextureName.c_str(), c0.x, c0.y - h, c0.x, c0.y, c2.x, c2.y,
                                        c2.x, c2.y - h);
        add(m_rightWall);
    }
}

THolder<CDecorRoom> CreateDecorRoom(const std::string& floorName, const std::string& wallName) {
    return THolder<CDecorRoom>(new CDecorRoom(floorName, wallName));
}
