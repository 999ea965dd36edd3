// Built into every program of the sanitizer build. The CLI tests start walkabout-cli with an
// empty environment and often keep only its standard output, so the options of scripts/sanitize
// do not reach it. Unless the environment says otherwise, a program stopped by a report ends
// with an exit code none of ours uses, and an address or leak report is written into the reports
// folder, where scripts/sanitize looks after the tests. (g++ runs the undefined-behaviour checks in
// a runtime of their own, which writes its report to standard error whatever log_path says.)

#define WALKABOUT_SANITIZER_OPTIONS "exitcode=86:log_path=" WALKABOUT_SANITIZER_REPORTS "/report"

extern "C" const char* __asan_default_options() {
    return WALKABOUT_SANITIZER_OPTIONS;
}

extern "C" const char* __ubsan_default_options() {
    return WALKABOUT_SANITIZER_OPTIONS ":print_stacktrace=1";
}
