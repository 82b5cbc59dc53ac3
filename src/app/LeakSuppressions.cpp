// Built into the sanitizer build only: the leaks LeakSanitizer is not to report, because they
// are a library's and not ours, so that a run of that build is not failed for them.
extern "C" const char* __lsan_default_suppressions();

extern "C" const char* __lsan_default_suppressions() {
    // ncurses' libtinfo (6.4) copies each entry of TERMINFO_DIRS when it first searches the
    // terminfo database and never frees the copies; many empty entries make many copies.
    return "leak:_nc_first_db\n";
}
