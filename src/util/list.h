// SPDX-License-Identifier: GPL-3.0-or-later
// The game's one growable container: a singly linked list of heap elements
// with its own cursor. Copying a list gives a non-owning view of the same
// nodes with a cursor of its own, for walks that may nest.
#pragma once

template <typename T>
struct ListNode {
    T* data;
    ListNode* next;
};

template <typename T>
class List {
public:
    bool owns_elements = true;
    ListNode<T>* head = nullptr;
    ListNode<T>* tail = nullptr;
    ListNode<T>* cursor = nullptr;

    List() = default;

    // A view: shares the nodes, frees nothing, starts rewound.
    List(const List& source)
        : owns_elements(false), head(source.head), tail(source.tail), cursor(source.head) {}

    List& operator=(const List&) = delete;

    ~List() { release(); }

    void clear() {
        release();
        head = tail = cursor = nullptr;
    }

    void add(T* e) {
        ListNode<T>* node = new ListNode<T>{e, nullptr};
        if (head == nullptr) {
            head = tail = node;
        } else {
            tail->next = node;
            tail = node;
        }
    }

    void insert(T* e) {
        ListNode<T>* node = new ListNode<T>{e, head};
        if (head == nullptr) tail = node;
        head = node;
    }

    void rewind() { cursor = head; }

    bool iterate(T*& out) {
        if (cursor == nullptr) return false;
        out = cursor->data;
        cursor = cursor->next;
        return true;
    }

    bool at_end() const { return cursor == nullptr; }
    bool is_empty() const { return head == nullptr; }

    // Hands the first element back without deleting it. The tail is left
    // alone on purpose: it stays valid while the list is not empty.
    T* extract_first() {
        if (head == nullptr) return nullptr;
        ListNode<T>* node = head;
        head = node->next;
        if (cursor == node) cursor = head;
        T* e = node->data;
        delete node;
        return e;
    }

    bool remove(T* e) {
        ListNode<T>* prev = nullptr;
        for (ListNode<T>* node = head; node != nullptr; prev = node, node = node->next) {
            if (node->data != e) continue;
            if (prev != nullptr) {
                prev->next = node->next;
                if (cursor == node) cursor = node->next;
                if (tail == node) tail = prev;
            } else {
                head = node->next;
                if (cursor == node) cursor = head;
            }
            delete node;
            return true;
        }
        return false;
    }

    int length() const {
        int n = 0;
        for (ListNode<T>* node = head; node != nullptr; node = node->next) n++;
        return n;
    }

    // Null past the end: callers check is_empty first.
    T* at(int i) const {
        ListNode<T>* node = head;
        while (node != nullptr && i > 0) {
            node = node->next;
            i--;
        }
        if (node == nullptr || i < 0) return nullptr;
        return node->data;
    }

private:
    void release() {
        if (!owns_elements) return;
        ListNode<T>* node = head;
        while (node != nullptr) {
            ListNode<T>* next = node->next;
            delete node->data;
            delete node;
            node = next;
        }
    }
};

// Text elements (file names) are heap char arrays, so they need delete[].
template <>
inline void List<char>::release() {
    if (!owns_elements) return;
    ListNode<char>* node = head;
    while (node != nullptr) {
        ListNode<char>* next = node->next;
        delete[] node->data;
        delete node;
        node = next;
    }
}
