// Times the registry tool's key tree deletion and value listing against the system doing the
// same work, on identical data under a HKEY_CURRENT_USER key of its own, and prints each pair
// with its ratio. Each figure is the median of several runs.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench_clock.h"
#include "runtime/unique_handle.h"
#include "tools/registry_key_tool.h"

namespace {

constexpr int kRuns = 7;
// 12 + 12 * 12 + 12 * 12 * 13 = 2,028 keys below the tree's top, three levels deep.
constexpr int kFirstLevel = 12;
constexpr int kSecondLevel = 12;
constexpr int kThirdLevel = 13;
constexpr int kValues = 2000;

// The wall time of one call of work, on the performance counter.
double Milliseconds(const std::function<void()>& work) {
    const double start = NowMs();
    work();
    return NowMs() - start;
}

// Creates or opens the key with full access; any failure ends the process with exit code 1, since
// every later timing needs the key.
UniqueKey CreateKey(HKEY parent, const std::string& name) {
    UniqueKey key;
    if (RegCreateKeyExA(parent, name.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key.put(), nullptr) !=
        ERROR_SUCCESS) {
        std::fprintf(stderr, "cannot create %s\n", name.c_str());
        ExitProcess(1);
    }
    return key;
}

// Each child key is closed when its UniqueKey leaves scope, and the third-level keys are closed at
// once as temporaries; the top key is not counted.
int BuildTree(const std::string& subKey) {
    UniqueKey top = CreateKey(HKEY_CURRENT_USER, subKey);
    int keys = 0;
    for (int i = 0; i < kFirstLevel; ++i) {
        UniqueKey first = CreateKey(top.get(), "first" + std::to_string(i));
        ++keys;
        for (int j = 0; j < kSecondLevel; ++j) {
            UniqueKey second = CreateKey(first.get(), "second" + std::to_string(j));
            ++keys;
            for (int k = 0; k < kThirdLevel; ++k) {
                CreateKey(second.get(), "third" + std::to_string(k));
                ++keys;
            }
        }
    }
    return keys;
}

bool KeyExists(const std::string& subKey) {
    UniqueKey key;
    return RegOpenKeyExA(HKEY_CURRENT_USER, subKey.c_str(), 0, KEY_READ, key.put()) == ERROR_SUCCESS;
}

// The simplest fair listing: a count, then per value a size query and a read, as the tool does.
int PlainEnumValues(const std::string& subKey, std::vector<std::string>& names, std::vector<Bytes>& data) {
    names.clear();
    data.clear();
    UniqueKey key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, subKey.c_str(), 0, KEY_READ, key.put()) != ERROR_SUCCESS) {
        return -1;
    }
    // Asks only for the number of values; if that fails, the listing counts as empty, while -1 is
    // kept for a key that cannot be opened.
    DWORD count = 0;
    if (RegQueryInfoKeyA(key.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, nullptr, nullptr,
                         nullptr, nullptr) != ERROR_SUCCESS) {
        return 0;
    }
    char name[257];
    for (DWORD i = 0; i < count; ++i) {
        DWORD nameLength = 256;
        DWORD size = 0;
        DWORD type = 0;
        // The first call passes no buffer, so it only fills size with the bytes the value needs.
        RegEnumValueA(key.get(), i, name, &nameLength, nullptr, &type, nullptr, &size);
        Bytes value(size);
        // Reset because the first call wrote the name's length into it.
        nameLength = 256;
        if (RegEnumValueA(key.get(), i, name, &nameLength, nullptr, &type, value.data(), &size) == ERROR_SUCCESS) {
            // Only values read without error are kept, so the result can fall short of count.
            names.emplace_back(name, nameLength);
            data.push_back(std::move(value));
        }
    }
    return static_cast<int>(names.size());
}

// A ratio above 1 means the tool was slower: 3.0 ms against 2.0 ms prints 1.50.
void Report(const char* what, const char* ours, double oursMs, const char* plain, double plainMs) {
    std::printf("%s\n  %-26s %9.2f ms\n  %-26s %9.2f ms\n  ratio %.2f\n", what, ours, oursMs, plain, plainMs,
                oursMs / plainMs);
}

}  // namespace

int main() {
    // The process id in the name keeps concurrent runs from sharing keys.
    const std::string base = "Software\\DriveIconsBench." + std::to_string(GetCurrentProcessId());
    const std::string tree = base + "\\tree";
    RegistryKeyTool tool;

    std::vector<double> toolTimes;
    std::vector<double> systemTimes;
    int keys = 0;
    for (int run = 0; run < kRuns; ++run) {
        // Alternating which goes first, so that neither always meets a warmer registry.
        for (int turn = 0; turn < 2; ++turn) {
            // The tree is rebuilt before every deletion, so each timing deletes the full tree.
            keys = BuildTree(tree);
            // Run 0 times the tool first, run 1 the system first, and so on; each side gets kRuns
            // samples.
            if ((run + turn) % 2 == 0) {
                toolTimes.push_back(Milliseconds([&] { tool.DeleteKeyTree("HKEY_CURRENT_USER\\" + tree); }));
            } else {
                systemTimes.push_back(Milliseconds([&] { RegDeleteTreeA(HKEY_CURRENT_USER, tree.c_str()); }));
            }
            // Both ways must leave no trace of the tree, or their times would not be comparable.
            if (KeyExists(tree)) {
                std::fprintf(stderr, "the tree was not deleted\n");
                return 1;
            }
        }
    }
    const std::string treeTitle = "Key tree deletion, " + std::to_string(keys) + " keys, 3 levels";
    Report(treeTitle.c_str(), "DeleteKeyTree", Median(toolTimes), "RegDeleteTreeA", Median(systemTimes));

    const std::string values = base + "\\values";
    {
        // Held only inside this block, so the key is closed before the listings open it again.
        UniqueKey key = CreateKey(HKEY_CURRENT_USER, values);
        for (int i = 0; i < kValues; ++i) {
            const std::string text = "value text " + std::to_string(i);
            RegSetValueExA(key.get(), ("value" + std::to_string(i)).c_str(), 0, REG_SZ,
                           reinterpret_cast<const BYTE*>(text.c_str()), static_cast<DWORD>(text.size() + 1));
        }
    }
    toolTimes.clear();
    systemTimes.clear();
    TextArray names;
    std::vector<Bytes> data;
    std::vector<std::int32_t> types;
    for (int run = 0; run < kRuns; ++run) {
        int listed = 0;
        // The same names and data are passed to both listers; PlainEnumValues clears them before
        // it fills them.
        toolTimes.push_back(
            Milliseconds([&] { listed = tool.EnumValues("HKEY_CURRENT_USER\\" + values, names, data, types); }));
        int plainListed = 0;
        systemTimes.push_back(Milliseconds([&] { plainListed = PlainEnumValues(values, names, data); }));
        // A lister that misses any value fails the benchmark, so a fast but incomplete listing is
        // never reported.
        if (listed != kValues || plainListed != kValues) {
            std::fprintf(stderr, "listed %d and %d of %d values\n", listed, plainListed, kValues);
            return 1;
        }
    }
    const std::string valuesTitle = "Value listing, " + std::to_string(kValues) + " values";
    Report(valuesTitle.c_str(), "EnumValues", Median(toolTimes), "RegEnumValueA loop", Median(systemTimes));

    // Removes the benchmark's own key and whatever is left under it before exit.
    RegDeleteTreeA(HKEY_CURRENT_USER, base.c_str());
    RegDeleteKeyA(HKEY_CURRENT_USER, base.c_str());
    return 0;
}
