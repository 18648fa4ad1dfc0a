// The tweens that arrange other tweens: a function call, a wait, a chain
// of two, a group side by side.
#include "tween/tween.h"

bool static_tween::update(float dt)
{
    if (fn)
        fn();
    return false;
}

bool delay_tween::update(float dt)
{
    remaining -= dt;
    return remaining > 0;
}

// ---- chain_tween -------------------------------------------------------
chain_tween::~chain_tween()
{
    delete first;
    delete second;
}

void chain_tween::start()
{
    current = first;
    if (current)
        current->start();
}

bool chain_tween::update(float dt)
{
    if (!current)
        return false;
    if (current->update(dt))
        return true;
    if (current == first && second) {
        // The second part starts from whatever the first left behind and
        // gets its time from the next frame on.
        current = second;
        current->start();
        return true;
    }
    current = nullptr;
    return false;
}

// ---- tween_group -------------------------------------------------------
tween_group::~tween_group()
{
    while (head) {
        tween_base* c = head;
        head = c->next;
        delete c;
    }
}

void tween_group::add(tween_base* child)
{
    child->next = nullptr;
    child->prev = nullptr;
    if (!head) {
        head = child;
        return;
    }
    tween_base* last = head;
    while (last->next)
        last = last->next;
    last->next = child;
    child->prev = last;
}

void tween_group::start()
{
    for (tween_base* c = head; c; c = c->next)
        c->start();
}

bool tween_group::update(float dt)
{
    tween_base* c = head;
    while (c) {
        tween_base* n = c->next;
        if (!c->update(dt)) {
            if (c->prev)
                c->prev->next = c->next;
            else
                head = c->next;
            if (c->next)
                c->next->prev = c->prev;
            delete c;
        }
        c = n;
    }
    return head != nullptr;
}

chain_tween* chain(tween_base* first, tween_base* second)
{
    return new chain_tween(first, second, false);
}
