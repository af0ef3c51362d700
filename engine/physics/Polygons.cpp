/*
 * Turns an outline into convex pieces through a fixed chain in ConvexPieces: points out of reach
 * are refused, near-duplicates and straight-line points dropped, the winding made
 * counter-clockwise and crossings refused; then the shape is kept whole, fanned or ear-clipped,
 * and unusable pieces are filtered out. Later stages rely on earlier ones: ear clipping expects
 * counter-clockwise input without crossings. The turn, side and area tests rest on the sign of a
 * cross product, positive for a left turn.
 */
#include "engine/physics/Polygons.h"

#include <algorithm>
#include <cmath>

namespace engine::polygons {

namespace {

constexpr float kWeldDistance = 0.0025f;  // Box2D welds vertices closer than half its linear slop
constexpr float kMinArea = 1e-5f;

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
// Twice the signed area of triangle o, a, b: for (0,0), (2,0), (0,1) it is 2, positive because b
// lies left of the line from o to a.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return Cross(a - o, b - o); }

// Checks only the segment's bounding box, slightly widened, so callers first establish that p lies
// on the line through a and b.
bool OnSegment(Vec2 p, Vec2 a, Vec2 b) {
    return std::min(a.x, b.x) - 1e-6f <= p.x && p.x <= std::max(a.x, b.x) + 1e-6f &&
           std::min(a.y, b.y) - 1e-6f <= p.y && p.y <= std::max(a.y, b.y) + 1e-6f;
}

bool SegmentsTouch(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const float d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    // Here each segment's ends lie strictly on opposite sides of the other; the zero cases below
    // catch touching ends and collinear overlap.
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    auto zero = [](float v) { return std::fabs(v) < 1e-9f; };
    return (zero(d1) && OnSegment(a, c, d)) || (zero(d2) && OnSegment(b, c, d)) ||
           (zero(d3) && OnSegment(c, a, b)) || (zero(d4) && OnSegment(d, a, b));
}

// Drops repeated points and points on a straight line between their neighbours.
void Simplify(std::vector<Vec2>& pts) {
    // Dropping a point gives its neighbours new neighbours, so passes repeat until one removes
    // nothing.
    bool changed = true;
    while (changed && pts.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < pts.size() && pts.size() >= 3; ++i) {
            const Vec2 prev = pts[(i + pts.size() - 1) % pts.size()];
            const Vec2 next = pts[(i + 1) % pts.size()];
            const Vec2 p = pts[i];
            const bool repeated = Vec2::Distance(p, next) < kWeldDistance;
            const float span = Vec2::Distance(prev, next);
            // Cross divided by span is p's distance from the line through prev and next. The dot
            // product keeps the tip of a spike that doubles back, which may lie on that line too.
            const bool collinear = span > 0 && std::fabs(Cross(prev, p, next)) / span < 1e-5f &&
                                   Vec2::Dot(p - prev, next - p) >= 0;
            if (repeated || collinear) {
                pts.erase(pts.begin() + static_cast<long>(i));
                changed = true;
                // At i = 0 this wraps the unsigned index, and the loop's ++i brings it back to 0.
                --i;
            }
        }
    }
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Each cut takes one triangle and one vertex, so n points give n - 2 triangles; an empty result
// means some round found no ear.
std::vector<std::vector<Vec2>> EarClip(std::vector<Vec2> pts) {
    std::vector<std::vector<Vec2>> out;
    while (pts.size() > 3) {
        bool clipped = false;
        for (size_t i = 0; i < pts.size(); ++i) {
            const size_t ip = (i + pts.size() - 1) % pts.size(), in = (i + 1) % pts.size();
            const Vec2 a = pts[ip], b = pts[i], c = pts[in];
            if (Cross(a, b, c) <= 0) continue;  // reflex corner
            bool empty = true;
            // The border counts as inside, so a vertex touching the cut edge blocks the ear too.
            for (size_t j = 0; j < pts.size() && empty; ++j)
                if (j != ip && j != i && j != in && InTriangle(pts[j], a, b, c)) empty = false;
            if (!empty) continue;
            out.push_back({a, b, c});
            pts.erase(pts.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) return {};  // numerically hopeless outline
    }
    out.push_back(pts);
    return out;
}

}  // namespace

float SignedArea(const std::vector<Vec2>& pts) {
    float area = 0;
    for (size_t i = 0; i < pts.size(); ++i) area += Cross(pts[i], pts[(i + 1) % pts.size()]);
    return area * 0.5f;
}

// Looks only at turn directions, so a five-pointed star drawn in one stroke would pass;
// ConvexPieces rules out crossings first.
bool IsConvex(const std::vector<Vec2>& pts) {
    if (pts.size() < 3) return false;
    int sign = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        const float c = Cross(pts[i], pts[(i + 1) % pts.size()], pts[(i + 2) % pts.size()]);
        if (std::fabs(c) < 1e-9f) continue;
        const int s = c > 0 ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    return sign != 0;
}

bool Contains(const std::vector<Vec2>& pts, Vec2 p) {
    bool inside = false;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const Vec2 a = pts[i], b = pts[j];
        if (std::fabs(Cross(a, b, p)) < 1e-7f && OnSegment(p, a, b)) return true;
        // An end level with p counts as below, so a ray through a corner where the outline passes
        // upward flips once, and level edges never reach the division.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

bool SelfIntersects(const std::vector<Vec2>& pts) {
    const size_t n = pts.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j) {
            if (j == i + 1 || (i == 0 && j == n - 1)) continue;  // neighbours share a corner
            if (SegmentsTouch(pts[i], pts[(i + 1) % n], pts[j], pts[(j + 1) % n])) return true;
        }
    return false;
}

bool UsablePiece(const std::vector<Vec2>& piece) {
    if (piece.size() < 3 || piece.size() > static_cast<size_t>(kMaxPieceVertices)) return false;
    for (size_t i = 0; i < piece.size(); ++i)
        for (size_t j = i + 1; j < piece.size(); ++j)
            if (Vec2::Distance(piece[i], piece[j]) < kWeldDistance) return false;
    return std::fabs(SignedArea(piece)) > kMinArea;
}

std::vector<std::vector<Vec2>> ConvexPieces(std::vector<Vec2> pts, std::string& problem) {
    for (const Vec2& p : pts)
        if (!WithinReach(p)) {  // also false for infinities and not-a-numbers
            problem = std::isfinite(p.x) && std::isfinite(p.y) ? "the shape lies too far out" : "a point is not a number";
            return {};
        }
    Simplify(pts);
    if (pts.size() < 3) {
        problem = "fewer than 3 distinct points";
        return {};
    }
    const float area = SignedArea(pts);
    if (std::fabs(area) <= kMinArea) {
        problem = "the outline has no area";
        return {};
    }
    if (area < 0) std::reverse(pts.begin(), pts.end());
    if (SelfIntersects(pts)) {
        problem = "the outline crosses itself";
        return {};
    }
    std::vector<std::vector<Vec2>> pieces;
    if (IsConvex(pts)) {
        if (pts.size() <= static_cast<size_t>(kMaxPieceVertices)) {
            pieces.push_back(pts);
        } else {
            // A fan from the first point, in pieces that share their cut edges.
            for (size_t start = 1; start + 1 < pts.size(); start += kMaxPieceVertices - 2) {
                // With 12 points the first piece is points 0 to 7 and the second, from start 7, is
                // 0 and 7 to 11; both hold the edge 0-7.
                std::vector<Vec2> piece{pts[0]};
                for (size_t k = start; k < pts.size() && piece.size() < static_cast<size_t>(kMaxPieceVertices); ++k)
                    piece.push_back(pts[k]);
                pieces.push_back(std::move(piece));
            }
        }
    } else {
        pieces = EarClip(pts);
        if (pieces.empty()) {
            problem = "the outline could not be cut into convex pieces";
            return {};
        }
    }
    // Slivers go unreported while other pieces remain.
    std::erase_if(pieces, [](const std::vector<Vec2>& p) { return !UsablePiece(p); });
    if (pieces.empty()) problem = "the outline is too thin to use";
    return pieces;
}

}  // namespace engine::polygons
