#pragma once
// Who listens to a part of the machine (the speaker's changes, the screen's frames): each
// listener holds a Subscription, and the listening ends when its holder goes, whichever of the
// two goes first. So the outputs of a run, the live sound and the recorders can come and go in
// any order, and none of them has to put back what another one had installed.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace vyn {

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> end) : end_(std::move(end)) {}
    Subscription(Subscription&& other) noexcept : end_(std::exchange(other.end_, {})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            reset();
            end_ = std::exchange(other.end_, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { reset(); }

    // Stops listening now.
    void reset() {
        if (auto end = std::exchange(end_, {})) end();
    }

private:
    std::function<void()> end_;
};

// The listeners of one kind, told in the order they subscribed. A listener may end its own or
// another's subscription while being told; one added meanwhile is told from the next time.
template <typename Listener>
class Subscribers {
public:
    [[nodiscard]] Subscription add(Listener listener) {
        const std::uint64_t id = state_->next++;
        state_->entries.push_back({id, std::move(listener), true});
        return Subscription([weak = std::weak_ptr<State>(state_), id] {
            if (const auto state = weak.lock()) state->remove(id);
        });
    }

    std::size_t size() const {
        std::size_t n = 0;
        for (const Entry& e : state_->entries) n += e.live ? 1 : 0;
        return n;
    }

    template <typename Call>
    void forEach(Call&& call) {
        State& s = *state_;
        const std::size_t count = s.entries.size();
        ++s.telling;
        for (std::size_t i = 0; i < count; ++i)
            if (s.entries[i].live) call(s.entries[i].listener);
        if (--s.telling == 0) s.compact();
    }

private:
    struct Entry {
        std::uint64_t id;
        Listener listener;
        bool live;
    };
    struct State {
        std::vector<Entry> entries;
        std::uint64_t next = 1;
        int telling = 0;
        void remove(std::uint64_t id) {
            for (Entry& e : entries)
                if (e.id == id) e.live = false;
            if (telling == 0) compact();
        }
        void compact() { std::erase_if(entries, [](const Entry& e) { return !e.live; }); }
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace vyn
