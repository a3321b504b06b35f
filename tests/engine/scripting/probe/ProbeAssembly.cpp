// A script assembly module for the loader's tests. Built twice: with NUVRA_PROBE_ENTRY its entry
// point counts its calls; without, it exports only the count.
extern "C" {
__attribute__((visibility("default"))) int gProbeEntryCalls = 0;
#ifdef NUVRA_PROBE_ENTRY
__attribute__((visibility("default"))) void NuvraRegisterScriptAssembly()
{
    ++gProbeEntryCalls;
}
#endif
}
