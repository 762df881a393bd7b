// A library in the place of the translation switch that lacks its routine.
extern "C" __attribute__((visibility("default"))) int somethingElse() { return 1; }
