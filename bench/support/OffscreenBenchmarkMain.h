// The main of a benchmark that shows widgets: a QApplication on Qt's
// offscreen platform (unless another is asked for), then the benchmarks.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>

#include <QApplication>

#define OSTRELO_OFFSCREEN_BENCHMARK_MAIN()              \
    int main(int argc, char** argv)                     \
    {                                                   \
        setenv("QT_QPA_PLATFORM", "offscreen", 0);      \
        QApplication application(argc, argv);           \
        benchmark::Initialize(&argc, argv);             \
        benchmark::RunSpecifiedBenchmarks();            \
        benchmark::Shutdown();                          \
        return 0;                                       \
    }
