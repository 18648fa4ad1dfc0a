// The synthesiser's filters, the mallet voice and the level and fade pass
// every sound ends with.
#include "snd_synth.h"

#include <cmath>

onepole_lp::onepole_lp(double hz) : a(1.0 - std::exp(-2.0 * snd_pi * hz / snd_rate)) {}

double midi_hz(int midi)
{
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

/*
 * The mallet voice is a small modal model of a struck wooden bar: a few
 * exponentially decaying sine partials at the ratios of a tuned marimba bar
 * (1, about 4 and about 10 times the fundamental). The overtones die within
 * tens of milliseconds, which gives the bright "tock" of the strike, and the
 * fundamental rings on, longer for low notes, which gives the warm tail. A
 * very short burst of low-passed noise adds the felt of the mallet. The
 * stroke rises over 2 ms (no click at the onset) and is faded out with a
 * raised cosine over the last 30 % of its ring, so it ends in silence.
 */
void mallet(wave& w, double start, double hz, double amp, double ring)
{
    struct partial {
        double ratio, amp, decay;
    };
    double tau = 0.36 * std::pow(262.0 / hz, 0.3);
    const partial parts[] = {
        {1.0, 1.0, tau},
        {2.0, 0.05, tau * 0.3},
        {3.93, 0.20, 0.055},
        {9.8, 0.045, 0.014},
    };
    int s0 = samples_of(start), n = samples_of(ring);
    if ((int)w.size() < s0 + n)
        w.resize(s0 + n, 0.0f);
    int attack = samples_of(0.002), cut = (int)(n * 0.7);
    noise rng((uint32_t)(hz * 100.0));
    onepole_lp felt(1500.0);
    for (int i = 0; i < n; i++) {
        double t = (double)i / snd_rate, v = 0;
        for (const partial& p : parts) {
            double f = hz * p.ratio;
            if (f > 0.45 * snd_rate)
                continue;
            v += p.amp * std::exp(-t / p.decay) * std::sin(2.0 * snd_pi * f * t);
        }
        v += 0.25 * std::exp(-t / 0.004) * felt.step(rng.white());
        double env = 1.0;
        if (i < attack)
            env = 0.5 - 0.5 * std::cos(snd_pi * i / attack);
        if (i > cut)
            env *= 0.5 + 0.5 * std::cos(snd_pi * (i - cut) / (n - cut));
        w[s0 + i] += (float)(amp * env * v);
    }
}

void finish(wave& w, double fade_in, double fade_out, double lead, double tail)
{
    float peak = 0;
    for (float v : w)
        peak = std::fmax(peak, std::fabs(v));
    double k = peak > 0 ? snd_peak / peak : 0.0;
    int n = (int)w.size(), fi = samples_of(fade_in), fo = samples_of(fade_out);
    for (int i = 0; i < n; i++) {
        double env = k;
        if (i < fi)
            env *= 0.5 - 0.5 * std::cos(snd_pi * i / fi);
        if (i >= n - fo)
            env *= 0.5 - 0.5 * std::cos(snd_pi * (n - 1 - i) / fo);
        w[i] = (float)(w[i] * env);
    }
    w.insert(w.begin(), samples_of(lead), 0.0f);
    w.insert(w.end(), samples_of(tail), 0.0f);
}
