// Pictures of the decoration plan: a room of the house plan, its lock and cover, the stars of its
// rating, the badge of a room not visited yet, the marker under the pointer and the three rooms
// of the basement choice; for the hidden-object plan the yard, a room's photo and the mark of a
// finished room.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "tools/texgen/Texgen.h"

namespace Texgen {
namespace {

bool Inside(int x, int y, int left, int top, int w, int h) {
    return x >= left && y >= top && x < left + w && y < top + h;
}

uint32_t Clear() {
    return Argb(0, 0, 0, 0);
}

// A room seen from above, 96 x 72: parquet between white walls, a door gap in the bottom wall.
uint32_t Room(int lx, int ly) {
    const bool wall = lx < 4 || ly < 4 || lx >= 92 || ly >= 68;
    const bool door = ly >= 68 && lx >= 38 && lx < 58;
    if (wall && !door) return Argb(255, 235, 240, 250);
    if (door) return Argb(255, 120, 90, 60);
    const int plank = ((lx + ((ly / 6) % 2) * 6) / 12) % 2;
    const int seam = (ly % 6 == 0) ? 25 : 0;
    return plank ? Argb(255, 205 - seam, 160 - seam, 105 - seam)
                 : Argb(255, 190 - seam, 145 - seam, 92 - seam);
}

// The cover of a locked room, 96 x 72: slate with diagonal hatching.
uint32_t Cover(int lx, int ly) {
    const bool hatch = (lx + ly) % 12 < 2;
    return hatch ? Argb(235, 90, 100, 120) : Argb(235, 45, 52, 66);
}

// The padlock's body, 32 x 24: gold with a keyhole.
uint32_t LockBody(int lx, int ly) {
    if (lx < 2 || ly < 2 || lx >= 30 || ly >= 22) return Argb(255, 140, 100, 20);
    const int dx = lx - 16, dy = ly - 9;
    if (dx * dx + dy * dy <= 9 || (std::abs(dx) <= 1 && dy > 0 && dy <= 8)) return Argb(255, 40, 30, 10);
    return Argb(255, 235, 190, 60);
}

// The padlock's shackle, 24 x 20: a grey arch, open below.
uint32_t Shackle(int lx, int ly) {
    const double dx = lx - 11.5, dy = ly - 12.0;
    const double r = std::sqrt(dx * dx + dy * dy);
    if (ly <= 12 && r >= 7.0 && r <= 11.0) return Argb(255, 190, 195, 205);
    if (ly > 12 && ((lx >= 1 && lx <= 4) || (lx >= 19 && lx <= 22))) return Argb(255, 190, 195, 205);
    return Clear();
}

// A five-pointed star in a 20 x 20 cell, filled (gold) or empty (a grey outline).
bool InStar(double x, double y, double outer, double inner) {
    const double kPi = 3.14159265358979;
    const double angle = std::atan2(x, -y);
    const double r = std::sqrt(x * x + y * y);
    double a = std::fmod(angle + 2 * kPi, 2 * kPi / 5) / (2 * kPi / 5);
    a = std::fabs(a - 0.5) * 2;  // 1 at a point, 0 between two points
    return r <= inner + (outer - inner) * a;
}
uint32_t Star(int lx, int ly, bool filled) {
    const double x = lx - 9.5, y = ly - 10.5;
    if (filled) return InStar(x, y, 9.5, 4.0) ? Argb(255, 250, 205, 40) : Clear();
    if (InStar(x, y, 9.5, 4.0) && !InStar(x, y, 7.5, 2.5)) return Argb(255, 170, 175, 185);
    return Clear();
}

// The badge of a room not visited yet, 24 x 24: a green disc with a white dot.
uint32_t NewBadge(int lx, int ly) {
    const int dx = lx - 12, dy = ly - 12;
    const int d = dx * dx + dy * dy;
    if (d <= 9) return Argb(255, 255, 255, 255);
    if (d <= 110) return Argb(255, 40, 180, 70);
    if (d <= 132) return Argb(255, 20, 100, 40);
    return Clear();
}

// The mark of a finished room on the house plans, 32 x 32: a white tick on a green disc with a
// dark rim.
uint32_t DoneMark(int lx, int ly) {
    const double dx = lx - 15.5, dy = ly - 15.5;
    const double d = std::sqrt(dx * dx + dy * dy);
    if (d > 15.0) return Clear();
    if (d > 13.0) return Argb(255, 20, 100, 40);
    // The tick: a short stroke down to (13, 21), a long one up to (23, 10), 2.5 px thick.
    const auto nearStroke = [&](double ax, double ay, double bx, double by) {
        const double vx = bx - ax, vy = by - ay;
        const double t = std::clamp(((lx - ax) * vx + (ly - ay) * vy) / (vx * vx + vy * vy), 0.0, 1.0);
        const double ex = lx - (ax + t * vx), ey = ly - (ay + t * vy);
        return ex * ex + ey * ey <= 2.5 * 2.5;
    };
    if (nearStroke(8, 15, 13, 21) || nearStroke(13, 21, 23, 10)) return Argb(255, 255, 255, 255);
    return Argb(255, 40, 180, 70);
}

// The marker under the pointer, 96 x 72: a glowing yellow frame.
uint32_t Marker(int lx, int ly) {
    const int edge = std::min(std::min(lx, ly), std::min(95 - lx, 71 - ly));
    if (edge < 3) return Argb(255, 255, 230, 80);
    if (edge < 7) return Argb(120 - edge * 15, 255, 240, 150);
    return Clear();
}

// The three rooms of the basement choice, 80 x 60 each.
uint32_t GamesRoom(int lx, int ly) {
    if (Inside(lx, ly, 14, 14, 52, 32)) {  // a billiard table: cloth in a wooden rim
        if (Inside(lx, ly, 18, 18, 44, 24)) {
            const int dx = lx - 30, dy = ly - 28;
            if (dx * dx + dy * dy <= 6) return Argb(255, 250, 250, 240);
            return Argb(255, 30, 130, 60);
        }
        return Argb(255, 110, 60, 30);
    }
    return Argb(255, 120, 100, 150);
}
uint32_t Workshop(int lx, int ly) {
    if (Inside(lx, ly, 8, 30, 64, 8)) return Argb(255, 150, 100, 50);  // bench top
    if (Inside(lx, ly, 12, 38, 6, 18) || Inside(lx, ly, 62, 38, 6, 18))
        return Argb(255, 110, 70, 35);  // legs
    if (Inside(lx, ly, 20, 10, 4, 14) || Inside(lx, ly, 40, 8, 4, 16))
        return Argb(255, 90, 90, 100);  // tools
    if (Inside(lx, ly, 16, 6, 12, 5)) return Argb(255, 200, 40, 40);
    return Argb(255, 170, 160, 140);
}
uint32_t Cinema(int lx, int ly) {
    if (Inside(lx, ly, 10, 6, 60, 26)) return Argb(255, 235, 235, 245);                          // the screen
    if (ly >= 40 && ly < 54 && (lx % 14) >= 3 && (lx % 14) < 12) return Argb(255, 180, 30, 40);  // seats
    return Argb(255, 60, 20, 30);
}

// The yard of the house plans, 92 x 60 from above: grass with a sandy path from the road at the
// bottom to the house at the left, and the two sale tables.
uint32_t Yard(int lx, int ly) {
    const int grain = Noise(lx, ly) / 32 - 4;
    if (Inside(lx, ly, 0, 24, 92, 10) || Inside(lx, ly, 40, 24, 10, 36)) return Rgb(215, 190, 130, grain);
    if (Inside(lx, ly, 14, 6, 20, 12) || Inside(lx, ly, 58, 40, 20, 12)) {
        const bool edge =
            lx == 14 || lx == 33 || lx == 58 || lx == 77 || ly == 6 || ly == 17 || ly == 40 || ly == 51;
        return edge ? Rgb(110, 70, 35) : Rgb(175, 125, 70, grain);
    }
    return Rgb(90, 165, 70, grain * 2);
}

// A room's photo, 40 x 40: a white frame round the house on its lawn under a blue sky.
uint32_t Photo(int lx, int ly) {
    if (lx < 3 || ly < 3 || lx >= 37 || ly >= 37)
        return ly >= 31 ? Argb(255, 225, 225, 215) : Argb(255, 250, 250, 245);
    if (ly >= 28) return Argb(255, 90, 160, 70);
    if (Inside(lx, ly, 12, 18, 16, 10))
        return Inside(lx, ly, 18, 22, 4, 6) ? Argb(255, 90, 55, 30) : Argb(255, 235, 220, 180);
    if (ly >= 10 && ly < 18 && std::abs(lx - 20) <= (ly - 10) + 1) return Argb(255, 180, 50, 40);
    return Argb(255, 140, 190, 235);
}

// "decorplan": 256 x 256. Room (0, 0, 96, 72), cover (96, 0, 96, 72), lock body (192, 20, 32, 24),
// shackle (224, 0, 24, 20), stars (0, 72, 20, 20) filled and (20, 72, 20, 20) empty, the new
// badge (40, 72, 24, 24), a white square for lines (64, 72, 8, 8), the marker (96, 72, 96, 72), the basement
// rooms at y 160: games room (0), workshop (80), cinema (160), 80 x 60 each; for the house plans the
// yard (0, 98, 92, 60), a room's photo (200, 100, 40, 40) and the mark of a finished room (200, 56,
// 32, 32).
uint32_t DecorPlan(int x, int y) {
    if (Inside(x, y, 0, 0, 96, 72)) return Room(x, y);
    if (Inside(x, y, 96, 0, 96, 72)) return Cover(x - 96, y);
    if (Inside(x, y, 192, 20, 32, 24)) return LockBody(x - 192, y - 20);
    if (Inside(x, y, 224, 0, 24, 20)) return Shackle(x - 224, y);
    if (Inside(x, y, 0, 72, 20, 20)) return Star(x, y - 72, true);
    if (Inside(x, y, 20, 72, 20, 20)) return Star(x - 20, y - 72, false);
    if (Inside(x, y, 40, 72, 24, 24)) return NewBadge(x - 40, y - 72);
    if (Inside(x, y, 64, 72, 8, 8)) return Argb(255, 255, 255, 255);
    if (Inside(x, y, 96, 72, 96, 72)) return Marker(x - 96, y - 72);
    if (Inside(x, y, 0, 160, 80, 60)) return GamesRoom(x, y - 160);
    if (Inside(x, y, 80, 160, 80, 60)) return Workshop(x - 80, y - 160);
    if (Inside(x, y, 160, 160, 80, 60)) return Cinema(x - 160, y - 160);
    if (Inside(x, y, 0, 98, 92, 60)) return Yard(x, y - 98);
    if (Inside(x, y, 200, 100, 40, 40)) return Photo(x - 200, y - 100);
    if (Inside(x, y, 200, 56, 32, 32)) return DoneMark(x - 200, y - 56);
    return Clear();
}

const CTextureRegistrar kDecorPlanTextures{
    {"decorplan", 256, 256, DecorPlan, nullptr},
};

}  // namespace
}  // namespace Texgen
