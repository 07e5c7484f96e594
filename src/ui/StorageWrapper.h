#pragma once

#include <string>
#include <string_view>

namespace zimo {

/// Typed access to the engine's stored settings. A key that was never written gives the fallback.
/// Engine thread only.
class StorageWrapper {
public:
    static bool getBoolForKey(std::string_view key, bool fallback = false);
    static int getIntegerForKey(std::string_view key, int fallback = 0);
    static float getFloatForKey(std::string_view key, float fallback = 0);
    static double getDoubleForKey(std::string_view key, double fallback = 0);
    static std::string getStringForKey(std::string_view key, const std::string& fallback = {});

    static void setBoolForKey(std::string_view key, bool value);
    static void setIntegerForKey(std::string_view key, int value);
    static void setFloatForKey(std::string_view key, float value);
    static void setDoubleForKey(std::string_view key, double value);
    static void setStringForKey(std::string_view key, const std::string& value);

    static void flush();
    /// Writes the settings to disk before it returns.
    static void flushAndWait();

protected:
    // The types by the names that their accessors carry.
    using Bool = bool;
    using Integer = int;
    using Float = float;
    using Double = double;
    using String = std::string;
};

} // namespace zimo
