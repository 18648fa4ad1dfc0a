/* Preloaded into the sanitizer run of the tests: dlclose does nothing.
 *
 * Mesa and OpenAL Soft load their drivers with dlopen and unload them again
 * when the window or the device closes. Memory that only an unloaded
 * driver's own globals pointed to then looks leaked to LeakSanitizer, and
 * its stack shows only "<unknown module>" frames that no suppression can
 * name. Keeping every library loaded until exit lets LeakSanitizer see
 * those pointers and name every frame, so the game's own leaks still show
 * and nothing of ours needs a suppression. */
int dlclose(void* handle)
{
    (void)handle;
    return 0;
}
