#pragma once

#include "records/Fields.h"
#include "records/Level.h"

namespace zimo {

/// The server's configuration, of which the device keeps a copy.
class Config : public Reflection {
public:
    ZIMO_FIELD(std::int64_t, Db, "db", 500);
    ZIMO_FIELD(std::int64_t, Adc, "adc", 10);
    ZIMO_FIELD(std::int64_t, rAd, "rAd", 0);

    /// The level table.
    std::vector<Level*> getlM() const { return {levels.records.begin(), levels.records.end()}; }
    void setlM(const std::vector<Level*>& rows) { levels.records = {rows.begin(), rows.end()}; }

private:
    RecordListField<Level> levels{*this, "lM"};
};

} // namespace zimo
