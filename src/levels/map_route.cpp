// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/map_route.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <queue>

#include "world/map.h"

namespace {

// Finds ways for the ship through a grid of open cells and turns them into straight flight lines.
// The plan runs one search twice: from the start to a place where the ball can be caught, on the
// cells open before that, then from the end of that way up to the sky, on the cells open after.
// The search is Dijkstra's, over 2 x 2 blocks named by their top-left cell, and distances to rock
// worked out beforehand raise the price of tight steps. Thinning a way to waypoints is a separate
// step that callers apply to a finished way.
constexpr int TILE = 16;
// A way keeps this many cells from rock where it can; closer steps cost more.
constexpr int ROOM = 3;
// A straight step onto a block with room 1 is 2 short of ROOM and costs 1 + 2.5 * 2 = 6; with room
// 3 or more it costs 1.
constexpr double CLOSE_COST = 2.5;
// How far off a door pair's middle a line may pass, in pixels.
constexpr double DOOR_SLACK = 3;

bool cell_open(const std::vector<bool>& open, int width, int rows, int c, int r) {
    // Places outside the grid count as closed, and the bounds are tested before the index is used.
    return c >= 0 && r >= 0 && c < width && r < rows && open[(size_t)r * width + c];
}

bool grid_open(const FlightGrid& g, int c, int r) { return cell_open(g.open, g.width, g.rows, c, r); }

int door_of(const FlightGrid& g, int c, int r) {
    // Outside the grid the answer is the same as for a cell in no doorway: a negative number.
    if (c < 0 || r < 0 || c >= g.width || r >= g.rows) return -1;
    return g.door_column[(size_t)r * g.width + c];
}

bool block_open(const FlightGrid& g, int c, int r) { return ship_fits(g, c, r); }

// Per cell: steps (8 ways) to the nearest closed cell or the map's side.
std::vector<int> room_of(const std::vector<bool>& open, int width, int rows) {
    std::vector<int> room((size_t)width * rows, -1);
    std::deque<std::pair<int, int>> queue;
    for (int r = 0; r < rows; r++)
        for (int c = 0; c < width; c++)
            if (!open[(size_t)r * width + c] || c == 0 || c == width - 1 || r == rows - 1) {
                // The left, right and bottom edges count as rock does. The top row does not, so an
                // open cell there takes its distance from elsewhere.
                room[(size_t)r * width + c] = 0;
                queue.push_back({c, r});
            }
    while (!queue.empty()) {
        auto [c, r] = queue.front();
        queue.pop_front();
        for (int dr = -1; dr <= 1; dr++)
            for (int dc = -1; dc <= 1; dc++) {
                int nc = c + dc, nr = r + dr;
                if (nc < 0 || nr < 0 || nc >= width || nr >= rows) continue;
                size_t i = (size_t)nr * width + nc;
                if (room[i] >= 0) continue;
                // The queue hands cells out in order of distance, so the first number a cell gets
                // is its smallest and is not changed again.
                room[i] = room[(size_t)r * width + c] + 1;
                queue.push_back({nc, nr});
            }
    }
    return room;
}

}  // namespace

std::vector<CellBlock> map_route_way(const FlightGrid& grid, const std::vector<CellBlock>& starts,
                                     const std::function<bool(const CellBlock&)>& is_goal) {
    int width = grid.width, rows = grid.rows;
    std::vector<int> room = room_of(grid.open, width, rows);
    auto block_room = [&](int c, int r) {
        // Takes the tightest of the block's four cells. It reads one column and one row past (c,
        // r), so it may be asked only about blocks that block_open has accepted.
        int m = room[(size_t)r * width + c];
        m = std::min(m, room[(size_t)r * width + c + 1]);
        m = std::min(m, room[(size_t)(r + 1) * width + c]);
        return std::min(m, room[(size_t)(r + 1) * width + c + 1]);
    };
    size_t n = (size_t)width * rows;
    std::vector<double> cost(n, 1e18);
    // -1 marks a block without a predecessor, which is where the walk back from the goal stops.
    std::vector<int> from(n, -1);
    using Entry = std::pair<double, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
    for (const CellBlock& s : starts) {
        // A start where the ship does not fit is dropped; if none is left, the way comes out
        // empty.
        if (!block_open(grid, s.first, s.second)) continue;
        int i = s.second * width + s.first;
        cost[i] = 0;
        queue.push({0.0, i});
    }
    int goal = -1;
    while (!queue.empty()) {
        auto [d, i] = queue.top();
        queue.pop();
        // A block is pushed again whenever a cheaper way to it turns up, so older, dearer entries
        // remain in the queue and are skipped here.
        if (d > cost[i]) continue;
        int c = i % width, r = i / width;
        // The goal is tested when a block is taken out, not when it is pushed, because only then
        // is its cost final.
        if (is_goal(CellBlock{c, r})) {
            goal = i;
            break;
        }
        for (int dr = -1; dr <= 1; dr++)
            for (int dc = -1; dc <= 1; dc++) {
                if (dc == 0 && dr == 0) continue;
                int nc = c + dc, nr = r + dr;
                if (!block_open(grid, nc, nr)) continue;
                // A corner is cut only where both sides are open too.
                if (dc != 0 && dr != 0 &&
                    (!block_open(grid, c + dc, r) || !block_open(grid, c, r + dr)))
                    continue;
                int near = std::max(0, ROOM - block_room(nc, nr));
                double step = (dc != 0 && dr != 0 ? std::sqrt(2.0) : 1.0) * (1 + CLOSE_COST * near);
                int j = nr * width + nc;
                if (d + step < cost[j]) {
                    cost[j] = d + step;
                    from[j] = i;
                    queue.push({cost[j], j});
                }
            }
    }
    std::vector<CellBlock> way;
    // Without a goal the index starts at -1 and the way stays empty. Inserting at the front turns
    // the backward walk into start-to-goal order.
    for (int i = goal; i >= 0; i = from[i]) way.insert(way.begin(), CellBlock{i % width, i / width});
    return way;
}

bool map_route_plan(const MapFlightCells& cells, MapRoutePlan& plan, std::string& why) {
    FlightGrid before{cells.open_before, cells.door_column, cells.width, cells.rows};
    FlightGrid after{cells.open_after, cells.door_column, cells.width, cells.rows};
    // The roomiest of the places the checker lets the ship take the ball from.
    std::vector<CellBlock> catching = ball_catch_places(cells.stand_column, cells.stand_row, cells.width);
    plan.to_ball = map_route_way(before, {{cells.start_column, cells.start_row}}, [&](const CellBlock& b) {
        return std::find(catching.begin(), catching.end(), b) != catching.end();
    });
    if (plan.to_ball.empty()) {
        why = "no way from the start to above the ball";
        return false;
    }
    // Up into the sky, two cells clear of the cave's top.
    plan.to_sky = map_route_way(after, {plan.to_ball.back()},
                                [](const CellBlock& b) { return b.second <= MAP_SKY_ROWS - 4; });
    if (plan.to_sky.empty()) {
        why = "no way from the ball up to the sky";
        return false;
    }
    return true;
}

// Block (2, 3) covers x 32..64 and y 48..80, so its centre is (48, 64).
MapPoint block_centre(const CellBlock& b) { return MapPoint{(b.first + 1) * 16.0, (b.second + 1) * 16.0}; }

std::vector<MapPoint> map_route_waypoints(const std::vector<CellBlock>& way, const FlightGrid& grid, double margin) {
    std::vector<MapPoint> points;
    if (way.empty()) return points;
    // The ship's box, grown by margin, in open cells all along the line.
    auto clear = [&](MapPoint a, MapPoint b) {
        double len = std::hypot(b.x - a.x, b.y - a.y);
        // Samples lie less than 2 pixels apart, and the added 1 keeps the division below from
        // being by zero when both points are the same.
        int samples = (int)std::ceil(len / 2) + 1;
        double half = 8 + margin;
        for (int s = 0; s <= samples; s++) {
            double t = (double)s / samples;
            double x = a.x + (b.x - a.x) * t, y = a.y + (b.y - a.y) * t;
            for (int k = 0; k < 4; k++) {
                // Bit 0 of k picks the right side and bit 1 the lower one. The 0.01 keeps a box
                // that ends exactly on a cell border out of the next cell: at x = 48 with margin 8
                // it covers columns 2 and 3, not 4.
                double cx = x + (k & 1 ? half - 0.01 : -half), cy = y + (k & 2 ? half - 0.01 : -half);
                int c = (int)std::floor(cx / TILE), r = (int)std::floor(cy / TILE);
                if (!grid_open(grid, c, r)) return false;
                // Through a doorway only down the middle of one door pair.
                int d = door_of(grid, c, r);
                // With d = 4 the pair's middle is at x = 80, so 77..83 passes.
                if (d >= 0 && std::fabs(x - (d + 1) * TILE) > DOOR_SLACK) return false;
            }
        }
        return true;
    };
    size_t i = 0;
    points.push_back(block_centre(way[0]));
    while (i + 1 < way.size()) {
        // The next block is taken without a test, so the loop moves on even when the margin is too
        // wide for a single step.
        size_t best = i + 1;
        // A blocked line does not end the search, since a block further on may still be in clear
        // reach; the furthest one wins.
        for (size_t j = i + 2; j < way.size(); j++)
            if (clear(block_centre(way[i]), block_centre(way[j]))) best = j;
        points.push_back(block_centre(way[best]));
        i = best;
    }
    return points;
}

