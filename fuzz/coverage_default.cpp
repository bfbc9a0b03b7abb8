// With QOZLET_FUZZ_COVERAGE the core's libraries call this at every branch.
// The fuzz driver defines the real one; every other executable links this
// one, which does nothing.
extern "C" __attribute__((weak)) void __sanitizer_cov_trace_pc() {}
