// A minimal owning pointer for COM interfaces: one reference held, released on destruction.
#pragma once

#include <unknwn.h>
#include <utility>

template <typename T> class ComPtr {
public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) {}
    // Takes a new reference to an interface the caller keeps.
    explicit ComPtr(T* pointer) : pointer_(pointer) {
        if (pointer_) pointer_->AddRef();
    }
    ComPtr(const ComPtr& other) : ComPtr(other.pointer_) {}
    ComPtr(ComPtr&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
    ~ComPtr() { Reset(); }

    ComPtr& operator=(const ComPtr& other) {
        ComPtr(other).Swap(*this);
        return *this;
    }
    ComPtr& operator=(ComPtr&& other) noexcept {
        ComPtr(std::move(other)).Swap(*this);
        return *this;
    }
    ComPtr& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }

    // Adopts a reference the caller already owns (a result of QueryInterface or CoCreateInstance).
    static ComPtr Attach(T* pointer) {
        ComPtr result;
        result.pointer_ = pointer;
        return result;
    }
    T* Detach() { return std::exchange(pointer_, nullptr); }

    void Reset() {
        if (T* old = std::exchange(pointer_, nullptr)) old->Release();
    }
    void Swap(ComPtr& other) noexcept { std::swap(pointer_, other.pointer_); }

    T* Get() const { return pointer_; }
    T* operator->() const { return pointer_; }
    explicit operator bool() const { return pointer_ != nullptr; }

    // For out-parameters: releases what is held and hands out the slot.
    T** Put() {
        Reset();
        return &pointer_;
    }
    void** PutVoid() { return reinterpret_cast<void**>(Put()); }

    template <typename U> ComPtr<U> As() const {
        ComPtr<U> result;
        if (pointer_) pointer_->QueryInterface(__uuidof(U), result.PutVoid());
        return result;
    }
    template <typename U> HRESULT As(ComPtr<U>* result) const {
        if (!pointer_) return E_POINTER;
        return pointer_->QueryInterface(__uuidof(U), result->PutVoid());
    }

private:
    T* pointer_ = nullptr;
};
