// Compiles the tests' shared precompiled header once (see precompiled.h).
