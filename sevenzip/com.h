// Reference counting on the library's terms: a holding pointer for interfaces, and a base for
// our own objects that the library calls.
#pragma once

#include <atomic>
#include <tuple>
#include <type_traits>
#include <utility>

#include "sevenzip/abi.h"

namespace sevenzip {

// Holds one reference to an object with AddRef and Release, and drops it when it goes.
template <class T>
class ComPtr {
 public:
  ComPtr() = default;
  ComPtr(std::nullptr_t) {}
  // Takes a new reference to `p`.
  explicit ComPtr(T* p) : p_(p) {
    if (p_) p_->AddRef();
  }
  ComPtr(const ComPtr& other) : ComPtr(other.p_) {}
  ComPtr(ComPtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  ComPtr(ComPtr<U>&& other) noexcept : p_(other.Detach()) {}
  ComPtr& operator=(ComPtr other) noexcept {
    std::swap(p_, other.p_);
    return *this;
  }
  ~ComPtr() { Reset(); }

  // Takes over a reference that the caller already owns.
  static ComPtr Adopt(T* p) {
    ComPtr result;
    result.p_ = p;
    return result;
  }

  void Reset() noexcept {
    if (T* p = std::exchange(p_, nullptr)) p->Release();
  }
  // Hands the reference to the caller, for an out parameter of the library.
  T* Detach() noexcept { return std::exchange(p_, nullptr); }
  // Drops the current reference and gives the place for a new one.
  T** Put() noexcept {
    Reset();
    return &p_;
  }

  T* Get() const noexcept { return p_; }
  T* operator->() const noexcept { return p_; }
  T& operator*() const noexcept { return *p_; }
  explicit operator bool() const noexcept { return p_ != nullptr; }

 private:
  T* p_ = nullptr;
};

template <class T, class... Args>
ComPtr<T> MakeCom(Args&&... args) {
  return ComPtr<T>::Adopt(new T(std::forward<Args>(args)...));
}

// Implements IUnknown for an object that offers `Interfaces` (and their bases) to the library.
template <class... Interfaces>
class ComObject : public Interfaces... {
 public:
  ComObject() = default;
  ComObject(const ComObject&) = delete;
  ComObject& operator=(const ComObject&) = delete;

  HRESULT QUENDLE_STDCALL QueryInterface(const GUID& iid, void** object) override {
    if (object == nullptr) return kPointer;
    *object = nullptr;
    void* found = nullptr;
    if (iid == IUnknown::kIid) {
      found = static_cast<IUnknown*>(static_cast<FirstInterface*>(this));
    } else {
      ((found = found != nullptr ? found : Find<Interfaces>(iid)), ...);
    }
    if (found == nullptr) return kNoInterface;
    *object = found;
    AddRef();
    return kOk;
  }
  ULONG QUENDLE_STDCALL AddRef() override { return ++references_; }
  ULONG QUENDLE_STDCALL Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  // Virtual here, in a slot after every interface method, so that Release frees the whole
  // object; the interfaces themselves have no destructor slot.
  virtual ~ComObject() = default;

 private:
  using FirstInterface = std::tuple_element_t<0, std::tuple<Interfaces...>>;

  // `this` as interface I when `iid` names I or one of its bases.
  template <class I, class Face = I>
  void* Find(const GUID& iid) {
    if (iid == Face::kIid) return static_cast<Face*>(static_cast<I*>(this));
    if constexpr (!std::is_same_v<typename Face::Base, IUnknown>)
      return Find<I, typename Face::Base>(iid);
    else
      return nullptr;
  }

  // A new object starts with the one reference that MakeCom adopts.
  std::atomic<ULONG> references_{1};
};

}  // namespace sevenzip
