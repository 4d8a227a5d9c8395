// The computer's and the user's names, injectable so that tests fix them.
// The computer name is the host name up to its first ".", in capitals, as the
// system gives its computer names; the user name is the login name.
#pragma once

#include <memory>
#include <string>

namespace platform {

class SystemIdentity {
public:
    virtual ~SystemIdentity() = default;
    virtual std::string computerName() const = 0;  // "" when unknown
    virtual std::string userName() const = 0;      // "" when unknown
};

class HostIdentity : public SystemIdentity {
public:
    std::string computerName() const override;
    std::string userName() const override;
};

class FixedIdentity : public SystemIdentity {
public:
    FixedIdentity(std::string computer, std::string user)
        : computer_(std::move(computer)), user_(std::move(user)) {}
    std::string computerName() const override { return computer_; }
    std::string userName() const override { return user_; }

private:
    std::string computer_;
    std::string user_;
};

SystemIdentity& systemIdentity();
// Installs an identity and returns the previous one; null restores the host's.
std::unique_ptr<SystemIdentity> installSystemIdentity(std::unique_ptr<SystemIdentity> implementation);

inline std::string computerName() { return systemIdentity().computerName(); }
inline std::string userName() { return systemIdentity().userName(); }

}  // namespace platform
