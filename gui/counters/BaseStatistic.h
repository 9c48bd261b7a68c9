#pragma once

#include <map>
#include <string>

#include "gui/counters/ValueStatistic.h"
#include "gui/screen/MenuScreenAbstract.h"

// The base of the round result screens: a column of counters that count one after another, in
// the byte order of their names, each landing with its own track of the counter animation, a
// particle burst and a sound. A left click makes the remaining counting a hundred times faster.
class CBaseStatistic : public ZQ::HGENS::CMenuScreenAbstract {
public:
    using TCounters = std::map<std::string, ZQ::THolder<ZQ::CValueStatistic>>;

    CBaseStatistic();
    ~CBaseStatistic() override;

    bool ActiveState(float dt) override;
    // The animation whose children are the counters' texts and whose tracks are named after them.
    virtual ZQ::TAnimationPtr GetCounterAnimation() = 0;
    // The derived screen adds its counters here, from its own creation.
    virtual void CreateCounters() = 0;

    // Counts from `from` to `to` over 1.5 s in the child of the counter animation named `name`;
    // replaces a counter of that name.
    void AddCounter(ZQ::THolder<ZQ::CValueStatistic> counter, const std::string& name, int from, int to,
                    const std::wstring& format);
    // Advances the first counter in name order that has not landed; a landing ends the frame.
    void UpdateCounters(float dt);
    void SpeedUpCounters();

    const TCounters& GetCounters() const { return m_counters; }

private:
    void Land(const std::string& name, const ZQ::CValueStatistic& counter);

    TCounters m_counters;
};
