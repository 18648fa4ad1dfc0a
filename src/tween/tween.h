// Tweens: values that change smoothly over seconds of game time.
//
// Every running tween sits in one active list, which the main loop
// advances once per frame by the scheduler's frame time (update_tweens).
// A tween is started by run_tween (or by the chain or group it belongs
// to), writes its variable on every update, and ends by applying its exact
// target. Chains run two tweens one after the other, groups run several
// side by side, a static_tween calls a function (the way to act after an
// animation), a delay_tween waits.
//
//   base         tween_base
//   easing       ease_in_out, linear
//   values       tween<float>, tween<unsigned>, tween<vec4>, ftween,
//                fntween, fulltween with varsetter and spline2
//   control      static_tween, delay_tween, chain_tween, tween_group
//   active list  run_tween, play_chain, stop_tween, update_tweens,
//                clear_tweens, animate_float, animate_colour
//
// Ownership. A tween on the active list with `owned` set is deleted by the
// list when it ends or is stopped; one without is only unlinked, and its
// creator keeps it. The parts of a chain and the children of a group are
// created with `owned` false and belong to their parent, which deletes
// them (a chain both of its parts, when the chain is deleted; a group each
// child as it ends, the rest when the group is deleted). So a tween is in
// at most one place: the active list, one chain, or one group.
//
// Any tween's update may start, stop or clear tweens, itself and its own
// chain included: a tween stopped while it is being updated is deleted
// once its update has returned, and a tween started during update_tweens
// gets its first update in the next frame.
#pragma once

#include "core/vec.h"

// ---- base --------------------------------------------------------------
class tween_base {
public:
    tween_base* next = nullptr; // the list this tween is in (active or a group's)
    tween_base* prev = nullptr; // null for the first
    bool owned = false;         // the active list deletes it when it ends
    bool active = false;        // on the active list right now

    virtual ~tween_base() = default;
    // update_tweens, or the parent chain or group, every frame: advance by
    // dt seconds and apply. false: ended, the final value has been applied.
    virtual bool update(float dt) = 0;
    // run_tween, or the parent, once when the tween is started: capture
    // the starting point.
    virtual void start() {}
};

// ---- easing ------------------------------------------------------------
// (1 - cos(pi t)) / 2 in single precision: 0 at 0, 0.5 at 0.5, 1 at 1.
float ease_in_out(float t);
float linear(float t);

// ---- values ------------------------------------------------------------
// The difference target - start, kept signed for the unsigned counter so
// that a count-down works as well as a count-up.
template <class T> struct tween_delta { using type = T; };
template <> struct tween_delta<unsigned> { using type = double; };

// Moves *var linearly from its value at start() to target over duration
// seconds. A duration of 0 or less ends on the first update. Made for
// float, unsigned (the value computed in floating point and truncated to
// a whole number; a score counting up) and vec4 (per component).
template <class T> class tween : public tween_base {
public:
    T* var;
    T target;
    typename tween_delta<T>::type delta{};
    float duration;
    float t = 0; // progress, 0..1

    tween(T* v, T to, float seconds, bool own = false) : var(v), target(to), duration(seconds) { owned = own; }
    void start() override;
    bool update(float dt) override;

protected:
    // Advances t; true when the tween has reached its end.
    bool step(float dt);
};

extern template class tween<float>;
extern template class tween<unsigned>;
extern template class tween<vec4>;

// A float tween through an easing function: target - (1 - e(t)) * delta.
class ftween : public tween<float> {
public:
    float (*ease)(float);
    ftween(float* v, float to, float seconds, float (*e)(float), bool own = false)
        : tween<float>(v, to, seconds, own), ease(e) {}
    bool update(float dt) override;
};

// Hands a value moving from `from` to `to` to a setter (a sound's gain,
// say) on every update, and `to` itself at the end.
class fntween : public tween_base {
public:
    float target;
    float delta;
    float duration;
    float t = 0;
    void (*set)(float);
    fntween(float from, float to, float seconds, void (*setter)(float), bool own = false)
        : target(to), delta(to - from), duration(seconds), set(setter) { owned = own; }
    void start() override;
    bool update(float dt) override;
};

// Writes a value to a variable: the setter of fulltween.
template <class T> struct varsetter {
    T* var;
    void operator()(const T& v) const { *var = v; }
};

// A quadratic curve in power form, A + s (B + s C), for s from 0 to 1.
template <class T> struct spline2;
template <> struct spline2<vec2> {
    vec2 a, b, c;
    // The Bezier curve that starts at p0, heads towards p1 and ends at p2.
    static spline2 through(vec2 p0, vec2 p1, vec2 p2)
    {
        return {p0,
                {2 * (p1.x - p0.x), 2 * (p1.y - p0.y)},
                {p0.x - 2 * p1.x + p2.x, p0.y - 2 * p1.y + p2.y}};
    }
    vec2 at(float s) const { return {a.x + s * (b.x + s * c.x), a.y + s * (b.y + s * c.y)}; }
    vec2 end() const { return {a.x + b.x + c.x, a.y + b.y + c.y}; }
};

// Moves a value along a curve: set(curve.at(ease(t))), and curve.end() at
// the end. fulltween<varsetter<vec2>, spline2<vec2>> moves a point.
template <class S, class C> class fulltween : public tween_base {
public:
    S set;
    C curve;
    float duration;
    float t = 0;
    float (*ease)(float);
    fulltween(S s, C c, float seconds, float (*e)(float) = linear, bool own = false)
        : set(s), curve(c), duration(seconds), ease(e) { owned = own; }
    void start() override
    {
        t = 0;
        set(curve.at(0));
    }
    bool update(float dt) override
    {
        t = duration > 0 ? t + dt / duration : 1;
        if (t >= 1) {
            set(curve.end());
            return false;
        }
        set(curve.at(ease ? ease(t) : t));
        return true;
    }
};

// ---- control -----------------------------------------------------------
// Calls fn once, on its first update, and ends.
class static_tween : public tween_base {
public:
    void (*fn)();
    explicit static_tween(void (*f)(), bool own = false) : fn(f) { owned = own; }
    bool update(float dt) override;
};

// Waits: ends on the update that brings the remaining time to 0 or below.
class delay_tween : public tween_base {
public:
    float remaining;
    explicit delay_tween(float seconds, bool own = false) : remaining(seconds) { owned = own; }
    bool update(float dt) override;
};

// first, then second. second is started in the frame first ends and gets
// its first update in the next frame. Deletes both parts.
class chain_tween : public tween_base {
public:
    tween_base* first;
    tween_base* second;
    tween_base* current = nullptr;
    chain_tween(tween_base* a, tween_base* b, bool own = false) : first(a), second(b) { owned = own; }
    ~chain_tween() override;
    void start() override;
    bool update(float dt) override;
};

// Children side by side, updated in the order they were added; runs while
// any child runs. Deletes each child as it ends, the rest with itself.
class tween_group : public tween_base {
public:
    tween_base* head = nullptr;
    explicit tween_group(bool own = false) { owned = own; }
    ~tween_group() override;
    // Before the group is started; child must be in no list.
    void add(tween_base* child);
    void start() override;
    bool update(float dt) override;
};

// A chain (not owned) to nest inside another: chain(a, chain(b, c)).
chain_tween* chain(tween_base* first, tween_base* second);

// ---- active list -------------------------------------------------------
// Starts t and links it at the head of the active list. A tween that is
// already on the list is taken off and started afresh.
void run_tween(tween_base* t);

// An owned chain of the two, run at once; returns it (for stop_tween).
// The parts must be in no list.
chain_tween* play_chain(tween_base* first, tween_base* second);

// Takes t off the active list, deleting it when owned; its variable stays
// at the last value applied. Nothing happens when t is not on the list.
void stop_tween(tween_base* t);

// The main loop, once per frame while game time runs: updates every tween
// on the active list; those that end are taken off (and deleted when
// owned).
void update_tweens(float dt);

// Shutdown: takes every tween off the active list, deleting owned ones.
void clear_tweens();

// Number of tweens on the active list (tests and diagnostics).
int active_tween_count();

// Owned linear tweens run at once; return them (for stop_tween).
tween_base* animate_float(float* var, float target, float seconds);
tween_base* animate_colour(vec4* var, vec4 target, float seconds);
