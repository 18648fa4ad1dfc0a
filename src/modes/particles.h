// Particle systems: lists of small moving things (the results scenes'
// stars, fireworks and raindrops) that the main loop advances every frame
// while game time runs.
//
// A system is a particlesys<T> over a particle kind T that has
//   bool step(float dt)   move on by dt; false when the particle is dead
//   void draw() const     draw it (the scene calls this)
// The system walks its list on every update, removes the dead and, when a
// removal leaves the list empty, calls its on-empty callback. Only
// registered systems are updated; the scenes register and unregister
// their own, and shutdown empties the list of registered systems (the
// systems themselves are static and stay).
//
//   systems       particlesys_base, particlesys
//   active list   register_system, unregister_system, is_registered,
//                 update_systems, clear_systems, registered_systems
#pragma once

#include <list>

// ---- systems -------------------------------------------------------------
class particlesys_base {
public:
    virtual ~particlesys_base() = default;
    // update_systems, once per frame while registered.
    virtual void update(float dt) = 0;
};

template <class T> class particlesys : public particlesys_base {
public:
    // In insertion order; a particle's step may append to it (a firework
    // bursting into sparks), and what it appends is stepped in the same
    // walk.
    std::list<T> particles;
    int count = 0;
    // After each particle that stays alive (no system of the game sets it).
    void (*each)(float dt, T& p) = nullptr;
    // When a removal leaves the list empty; the walk ends there.
    void (*on_empty)() = nullptr;

    void add(const T& p)
    {
        particles.push_back(p);
        count++;
    }
    void clear()
    {
        particles.clear();
        count = 0;
    }
    void update(float dt) override
    {
        for (auto it = particles.begin(); it != particles.end();) {
            if (it->step(dt)) {
                if (each)
                    each(dt, *it);
                ++it;
                continue;
            }
            it = particles.erase(it);
            count--;
            if (particles.empty() && on_empty) {
                on_empty();
                return;
            }
        }
    }
};

// ---- active list -----------------------------------------------------------
// Appends s; a system already registered is not added a second time (it
// would be advanced twice a frame).
void register_system(particlesys_base* s);
// Takes s off the list. The system being updated right now is taken off
// once its update has returned; one not yet reached in this frame's walk
// is not updated.
void unregister_system(particlesys_base* s);
bool is_registered(const particlesys_base* s);
// The main loop: every registered system's update(dt), in list order.
void update_systems(float dt);
// Shutdown: the list emptied.
void clear_systems();
// How many systems are registered (the loop's redraw rule, tests).
int registered_systems();
