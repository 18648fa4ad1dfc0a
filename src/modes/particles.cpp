// The list of registered particle systems (described in particles.h).
//
// The walk goes by index over a vector whose entries are only blanked
// while it runs, so that a system unregistering itself or another from
// inside an update (the fireworks, when their last spark dies) never
// moves the walk; the blanks are swept out once it is over.
#include "modes/particles.h"

#include <algorithm>
#include <vector>

static std::vector<particlesys_base*> systems;
static bool walking = false;

static void sweep()
{
    systems.erase(std::remove(systems.begin(), systems.end(), nullptr), systems.end());
}

void register_system(particlesys_base* s)
{
    if (s && !is_registered(s))
        systems.push_back(s);
}

void unregister_system(particlesys_base* s)
{
    auto it = std::find(systems.begin(), systems.end(), s);
    if (it == systems.end() || !s)
        return;
    *it = nullptr;
    if (!walking)
        sweep();
}

bool is_registered(const particlesys_base* s)
{
    return s && std::find(systems.begin(), systems.end(), s) != systems.end();
}

void update_systems(float dt)
{
    walking = true;
    for (size_t i = 0; i < systems.size(); i++)
        if (systems[i])
            systems[i]->update(dt);
    walking = false;
    sweep();
}

void clear_systems()
{
    systems.clear();
}

int registered_systems()
{
    return (int)std::count_if(systems.begin(), systems.end(), [](particlesys_base* s) { return s; });
}
