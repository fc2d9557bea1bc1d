# Library events (ZEvent, ZDataEvent): header-only, nothing to compile.
