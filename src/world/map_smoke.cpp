// SPDX-License-Identifier: GPL-3.0-or-later
// Smoke rising from wrecks: sources emit puffs ever more rarely, puffs drift
// toward a random wind and fade. Decoration only: the mask pictures of the
// puffs are black, which keeps these random draws out of play.
#include "util/units.h"
#include "world/map.h"

void Map::cycle_smoke(CosmeticRandom& random) {
    List<SmokeSource> spent;
    List<SmokeSource> sources(smoke_sources);
    SmokeSource* s;
    while (sources.iterate(s)) {
        s->age++;
        if (s->age > 256) {
            spent.add(s);
            continue;
        }
        int r = (s->age * s->age / 256) / 16;
        if (random.below(r + 2) != 0) continue;
        SmokeParticle* p = new SmokeParticle();
        p->x = s->x * SUBPIXELS;
        p->y = s->y * SUBPIXELS;
        // One draw each, in this order.
        p->vx = random.below(33) + s->vx - 16;
        p->vy = random.below(33) + s->vy - 16;
        p->target_vx = random.below(128) - 64;
        p->target_vy = random.below(129) - 192;
        p->age = 0;
        smoke.add(p);
    }
    while (SmokeSource* done = spent.extract_first()) {
        smoke_sources.remove(done);
        delete done;
    }

    List<SmokeParticle> faded;
    List<SmokeParticle> particles(smoke);
    SmokeParticle* p;
    while (particles.iterate(p)) {
        p->age++;
        p->x += p->vx;
        p->y += p->vy;
        // The two corrections cancel one step off an odd gap: vx settles at
        // target_vx + 1, as it always has.
        if (p->vx > p->target_vx) p->vx -= 2;
        if (p->vx < p->target_vx) p->vx += 2;
        if (p->vy > p->target_vy) p->vy -= 1;
        if (p->vy < p->target_vy) p->vy += 1;
        if (p->age > 255 || p->y < -4096) faded.add(p);
    }
    while (SmokeParticle* done = faded.extract_first()) {
        smoke.remove(done);
        delete done;
    }
}
