// Times two commands as whole processes, side by side: each run starts the program's process and
// the floor's process in turn (alternating which goes first), output to /dev/null, and takes the
// wall time and the CPU time (user + system) and the peak resident memory from the kernel's
// account of the ended process. Reports the minimum and the median of each and their ratios.
//
//   bench_process [--runs N] [--pin CPU] [--cwd DIR] TITLE -- PROGRAM ARGS... -- FLOOR ARGS...
//
// --pin runs both on the one CPU given, as taskset -c does. --cwd starts both in DIR. An argument
// "*.co2" stands for the passport files of the working folder, in byte order, as a shell's glob
// would give them; it is expanded once, before any run. The kernel counts in a child's peak the
// memory of the process it was forked from, so the harness stays small (no Qt): a child's peak
// is its own once it is above the harness's few megabytes (about 6 MB with 100,000 names).
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Options
{
    int runs = 11;
    int pin = -1;
    std::string cwd = ".";
    std::string title;
    std::vector<std::string> program;
    std::vector<std::string> floor;
};

struct Sample
{
    double wallMs;
    double cpuMs;
    double peakMb;
};

[[noreturn]] void fail(const std::string& message)
{
    std::fprintf(stderr, "bench_process: %s\n", message.c_str());
    std::exit(2);
}

bool endsWithCo2(const char* name)
{
    const size_t length = std::strlen(name);
    return length > 4 && strcasecmp(name + length - 4, ".co2") == 0;
}

std::vector<std::string> passportNames(const std::string& folder)
{
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr)
        fail("cannot read " + folder);
    std::vector<std::string> names;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] != '.' && endsWithCo2(entry->d_name))
            names.emplace_back(entry->d_name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> expanded(const std::vector<std::string>& command, const std::string& cwd)
{
    std::vector<std::string> result;
    for (const std::string& argument : command) {
        if (argument != "*.co2") {
            result.push_back(argument);
            continue;
        }
        const std::vector<std::string> names = passportNames(cwd);
        result.insert(result.end(), names.begin(), names.end());
    }
    return result;
}

Options parse(int argc, char** argv)
{
    Options options;
    int i = 1;
    for (; i < argc && std::strncmp(argv[i], "--", 2) == 0 && argv[i][2] != '\0'; i += 2) {
        if (i + 1 >= argc)
            fail(std::string("no value for ") + argv[i]);
        const std::string name = argv[i];
        if (name == "--runs")
            options.runs = std::max(1, std::atoi(argv[i + 1]));
        else if (name == "--pin")
            options.pin = std::atoi(argv[i + 1]);
        else if (name == "--cwd")
            options.cwd = argv[i + 1];
        else
            fail("unknown option " + name);
    }
    if (i >= argc)
        fail("usage: bench_process [--runs N] [--pin CPU] [--cwd DIR] TITLE -- PROGRAM... -- "
             "FLOOR...");
    options.title = argv[i++];
    std::vector<std::string>* into = nullptr;
    for (; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0 && into != &options.floor)
            into = into == nullptr ? &options.program : &options.floor;
        else if (into != nullptr)
            into->push_back(argv[i]);
    }
    if (options.program.empty() || options.floor.empty())
        fail("both a program and a floor command are needed");
    options.program = expanded(options.program, options.cwd);
    options.floor = expanded(options.floor, options.cwd);
    return options;
}

[[noreturn]] void execute(const std::vector<std::string>& command, const Options& options)
{
    if (options.pin >= 0) {
        cpu_set_t cpus;
        CPU_ZERO(&cpus);
        CPU_SET(options.pin, &cpus);
        if (sched_setaffinity(0, sizeof cpus, &cpus) != 0)
            _exit(126);
    }
    const int null = open("/dev/null", O_WRONLY);
    if (null < 0 || dup2(null, STDOUT_FILENO) < 0 || chdir(options.cwd.c_str()) != 0)
        _exit(126);
    std::vector<char*> argv;
    argv.reserve(command.size() + 1);
    for (const std::string& argument : command)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
}

double milliseconds(const timeval& time)
{
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) / 1e3;
}

Sample run(const std::vector<std::string>& command, const Options& options)
{
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0)
        fail(std::string("fork: ") + std::strerror(errno));
    if (child == 0)
        execute(command, options);
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child)
        fail(std::string("wait4: ") + std::strerror(errno));
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        fail(command[0] + " failed (status " + std::to_string(status) + ")");
    return {std::chrono::duration<double, std::milli>(end - start).count(),
            milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime),
            static_cast<double>(usage.ru_maxrss) / 1024.0};
}

struct Figures
{
    double min;
    double median;
};

Figures figures(const std::vector<Sample>& samples, double Sample::*field)
{
    std::vector<double> values;
    values.reserve(samples.size());
    for (const Sample& sample : samples)
        values.push_back(sample.*field);
    std::sort(values.begin(), values.end());
    return {values.front(), values[values.size() / 2]};
}

// The command's program and first arguments, as a short label.
std::string label(const std::vector<std::string>& command)
{
    std::string text = command[0].substr(command[0].rfind('/') + 1);
    for (size_t i = 1; i < command.size() && text.size() < 40; ++i)
        text += " " + command[i];
    return text.size() > 44 ? text.substr(0, 41) + "..." : text;
}

void printLine(const char* role, const std::vector<std::string>& command,
               const std::vector<Sample>& samples)
{
    const Figures wall = figures(samples, &Sample::wallMs);
    const Figures cpu = figures(samples, &Sample::cpuMs);
    std::printf("  %-7s wall min %8.1f median %8.1f ms | CPU min %8.1f median %8.1f ms | "
                "peak %6.1f MB | %s\n",
                role, wall.min, wall.median, cpu.min, cpu.median,
                figures(samples, &Sample::peakMb).median, label(command).c_str());
}

void report(const Options& options, const std::vector<Sample>& program,
            const std::vector<Sample>& floor)
{
    const Figures wall = figures(program, &Sample::wallMs);
    const Figures cpu = figures(program, &Sample::cpuMs);
    const Figures floorWall = figures(floor, &Sample::wallMs);
    const Figures floorCpu = figures(floor, &Sample::cpuMs);
    std::printf("%s (%d runs each, alternating%s)\n", options.title.c_str(), options.runs,
                options.pin >= 0 ? ", pinned to one CPU" : "");
    printLine("program", options.program, program);
    printLine("floor", options.floor, floor);
    std::printf("  ratio   wall min %7.2f x median %7.2f x  | CPU min %7.2f x median %7.2f x\n",
                wall.min / floorWall.min, wall.median / floorWall.median, cpu.min / floorCpu.min,
                cpu.median / floorCpu.median);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    const Options options = parse(argc, argv);
    // One untimed run of each fills the page cache and the dynamic loader's caches.
    run(options.program, options);
    run(options.floor, options);
    std::vector<Sample> program;
    std::vector<Sample> floor;
    for (int i = 0; i < options.runs; ++i) {
        if (i % 2 == 0) {
            program.push_back(run(options.program, options));
            floor.push_back(run(options.floor, options));
        } else {
            floor.push_back(run(options.floor, options));
            program.push_back(run(options.program, options));
        }
    }
    report(options, program, floor);
    return 0;
}
